#include "regions/rgnG_NameList.h"
#include "values/nex_Exception.h"

rgnG_NameList::rgnG_NameList(std::initializer_list<cow_String> list) {
  for (const cow_String& name : list) Append(name);
}

bool rgnG_NameList::Append(const cow_String& name) {
  if (!index.emplace(name.Str(), Length()).second) return false;
  names.push_back(name);
  return true;
}

bool rgnG_NameList::Remove(const cow_String& name) {
  auto it = index.find(name.Str());
  if (it == index.end()) return false;
  int at = it->second;
  index.erase(it);
  names.erase(names.begin() + at);
  for (int i = at; i < Length(); ++i) index[names[static_cast<size_t>(i)].Str()] = i;
  return true;
}

void rgnG_NameList::Clear() {
  names.clear();
  index.clear();
}

const cow_String& rgnG_NameList::Get(int i) const {
  if (i < 0 || i >= Length())
    throw nex_Exception("rgnG_NameList: index " + std::to_string(i) + " is outside 0.." + std::to_string(Length() - 1));
  return names[static_cast<size_t>(i)];
}

int rgnG_NameList::IndexOf(const cow_String& name) const {
  auto it = index.find(name.Str());
  return it == index.end() ? -1 : it->second;
}
