#ifndef RGNG_NAMELIST_H
#define RGNG_NAMELIST_H

#include "values/cow_String.h"

#include <string>
#include <unordered_map>
#include <vector>

// An ordered list of region names (sets, surfaces) with a hash index, so that whether a name
// is in the list is answered without scanning it. Names are matched exactly (letter case counts).
class rgnG_NameList {
public:
  rgnG_NameList() = default;
  rgnG_NameList(std::initializer_list<cow_String> names);

  // Appends name; a name already in the list is not added twice (false).
  bool Append(const cow_String& name);
  bool Remove(const cow_String& name);
  void Clear();

  int Length() const { return static_cast<int>(names.size()); }
  const cow_String& Get(int i) const;
  // Position of name, -1 when absent.
  int IndexOf(const cow_String& name) const;
  bool Contains(const cow_String& name) const { return IndexOf(name) >= 0; }

  std::vector<cow_String>::const_iterator begin() const { return names.begin(); }
  std::vector<cow_String>::const_iterator end() const { return names.end(); }

private:
  std::vector<cow_String> names;
  std::unordered_map<std::string, int> index;
};

#endif
