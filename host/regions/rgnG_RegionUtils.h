#ifndef RGNG_REGIONUTILS_H
#define RGNG_REGIONUTILS_H

#include "regions/rgnG_NameList.h"
#include "values/cow_String.h"

// Helpers on region name lists.
class rgnG_RegionUtils {
public:
  // Whether name is in list (exact match, through the list's hash index); found receives the entry.
  static bool ListFind(const rgnG_NameList& list, const cow_String& name, cow_String& found);
};

#endif
