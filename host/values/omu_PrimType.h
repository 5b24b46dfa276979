#ifndef OMU_PRIMTYPE_H
#define OMU_PRIMTYPE_H

#include "values/cow_String.h"

// What a viewport displays.
enum omu_ObjectToDisplayTypeEnm {
  omu_DISPLAY_NONE = 0,
  omu_DISPLAY_PART = 1,
  omu_DISPLAY_ASSEMBLY = 2,
  omu_DISPLAY_SKETCH = 3,
  omu_DISPLAY_RESULTS = 4,
  omu_DISPLAY_PLOT = 5
};

class omu_PrimType {
public:
  // "Part", "Assembly", "Sketch", "Results", "Plot"; anything else is omu_DISPLAY_NONE.
  static omu_ObjectToDisplayTypeEnm ConverStringToType(const cow_String& text);
  static const char* TypeToString(omu_ObjectToDisplayTypeEnm type);
};

#endif
