#ifndef OMU_PRIMPATH_H
#define OMU_PRIMPATH_H

#include "values/cow_List.h"
#include "values/cow_String.h"

#include <string>

// The path of an object in the model database: its names from the root down.
class omu_PrimPath {
public:
  omu_PrimPath() = default;
  explicit omu_PrimPath(const cow_List<cow_String>& names) : names(names) {}
  const cow_List<cow_String>& Names() const { return names; }
  int Length() const { return names.Length(); }
  std::string ToText() const;  // the names from the root down, joined by slashes
  friend bool operator==(const omu_PrimPath& a, const omu_PrimPath& b) { return a.ToText() == b.ToText(); }
private:
  cow_List<cow_String> names;
};

#endif
