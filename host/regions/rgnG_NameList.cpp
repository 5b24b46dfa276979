/*
 * Keeps the names in order in a vector and finds them through a table of hashes and positions.
 * Append and IndexOf, and Remove through it, share the probe slotOf, which needs a table whose
 * size is a power of two and which has a free slot. Append keeps both true by doubling from the
 * first capacity. Clear drops the table, and the next Append makes it again.
 */
#include "regions/rgnG_NameList.h"
#include "values/nex_Exception.h"

namespace {
const std::size_t FIRST_CAPACITY = 16;
}

rgnG_NameList::rgnG_NameList(std::initializer_list<cow_String> list) {
  for (const cow_String& name : list) Append(name);
}

// FNV-1a: short names, one pass, no allocation.
std::uint32_t rgnG_NameList::hashOf(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

std::size_t rgnG_NameList::slotOf(const std::string& name, std::uint32_t hash) const {
  const std::size_t mask = table.size() - 1;
  // With 16 slots the mask is 15: a hash of 31 starts at slot 15 and the next step wraps to 0.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = table[i];
    if (s.position < 0) return i;
    if (s.hash == hash && names[static_cast<std::size_t>(s.position)].Str() == name) return i;
  }
}

void rgnG_NameList::rebuild(std::size_t capacity) {
  table.assign(capacity, Slot{0, -1});
  for (std::size_t p = 0; p < names.size(); ++p) {
    std::uint32_t h = hashOf(names[p].Str());
    table[slotOf(names[p].Str(), h)] = Slot{h, static_cast<std::int32_t>(p)};
  }
}

bool rgnG_NameList::Append(const cow_String& name) {
  if (table.empty()) table.assign(FIRST_CAPACITY, Slot{0, -1});
  std::uint32_t h = hashOf(name.Str());
  std::size_t at = slotOf(name.Str(), h);
  if (table[at].position >= 0) return false;
  table[at] = Slot{h, static_cast<std::int32_t>(names.size())};
  names.push_back(name);
  // The ninth name gives 18 > 16, so the table grows to 32; free slots are what end the probe for
  // an absent name.
  if (names.size() * 2 > table.size()) rebuild(table.size() * 2);
  return true;
}

bool rgnG_NameList::Remove(const cow_String& name) {
  int at = IndexOf(name);
  if (at < 0) return false;
  names.erase(names.begin() + at);
  rebuild(table.size());  // positions after it move up
  return true;
}

void rgnG_NameList::Clear() {
  names.clear();
  table.clear();
}

const cow_String& rgnG_NameList::Get(int i) const {
  if (i < 0 || i >= Length())
    throw nex_Exception("rgnG_NameList: index " + std::to_string(i) + " is outside 0.." + std::to_string(Length() - 1));
  return names[static_cast<std::size_t>(i)];
}

int rgnG_NameList::IndexOf(const cow_String& name) const {
  // A size of 0 would give slotOf a mask of all ones and a read outside the table.
  if (table.empty()) return -1;
  const Slot& s = table[slotOf(name.Str(), hashOf(name.Str()))];
  return s.position;
}
