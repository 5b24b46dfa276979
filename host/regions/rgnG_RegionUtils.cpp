/*
 * When the name is absent, found keeps the value it had.
 */
#include "regions/rgnG_RegionUtils.h"

bool rgnG_RegionUtils::ListFind(const rgnG_NameList& list, const cow_String& name, cow_String& found) {
  int at = list.IndexOf(name);
  if (at < 0) return false;
  found = list.Get(at);
  return true;
}
