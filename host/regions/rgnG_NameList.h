#ifndef RGNG_NAMELIST_H
#define RGNG_NAMELIST_H

#include "values/cow_String.h"

#include <cstdint>
#include <string>
#include <vector>

// An ordered list of region names (sets, surfaces) with a hash index, so that whether a name
// is in the list is answered without scanning it. Names are matched exactly (letter case counts).
// The index is one flat open-addressed table of (hash, position) pairs, at most half full: a
// lookup touches one or two table entries and the one name it compares.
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
  struct Slot {
    std::uint32_t hash;
    std::int32_t position;  // -1: empty
  };
  static std::uint32_t hashOf(const std::string& name);
  // The slot of name, or the empty slot where it would go.
  std::size_t slotOf(const std::string& name, std::uint32_t hash) const;
  void rebuild(std::size_t capacity);

  std::vector<cow_String> names;
  std::vector<Slot> table;
};

#endif
