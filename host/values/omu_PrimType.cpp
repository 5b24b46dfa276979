/*
 * Maps display types to their names and back by scanning one table, so a new type needs a single
 * new row to work both ways.
 */
#include "values/omu_PrimType.h"

#include <cstring>

namespace {
struct TypeName {
  omu_ObjectToDisplayTypeEnm type;
  const char* name;
};
const TypeName typeNames[] = {
    {omu_DISPLAY_NONE, "None"},     {omu_DISPLAY_PART, "Part"}, {omu_DISPLAY_ASSEMBLY, "Assembly"},
    {omu_DISPLAY_SKETCH, "Sketch"}, {omu_DISPLAY_RESULTS, "Results"}, {omu_DISPLAY_PLOT, "Plot"},
};
}

omu_ObjectToDisplayTypeEnm omu_PrimType::ConverStringToType(const cow_String& text) {
  // The match is exact, case included: "part" falls through to omu_DISPLAY_NONE.
  for (const TypeName& t : typeNames)
    if (std::strcmp(t.name, text.CStr()) == 0) return t.type;
  return omu_DISPLAY_NONE;
}

const char* omu_PrimType::TypeToString(omu_ObjectToDisplayTypeEnm type) {
  for (const TypeName& t : typeNames)
    if (t.type == type) return t.name;
  return "None";
}
