#ifndef COW_MAP_H
#define COW_MAP_H

#include "values/nex_Exception.h"

#include <map>

// The host's map: keys to values, kept in key order.
template <class K, class V>
class cow_Map {
public:
  void Put(const K& key, const V& value) { items[key] = value; }
  bool Contains(const K& key) const { return items.count(key) != 0; }
  // The value under key; asking for a key that is not there is an error.
  const V& ConstGet(const K& key) const {
    auto it = items.find(key);
    if (it == items.end()) throw nex_Exception("cow_Map: no entry for the key asked");
    return it->second;
  }
  V& Get(const K& key) { return items[key]; }
  void Remove(const K& key) { items.erase(key); }
  int Length() const { return static_cast<int>(items.size()); }
private:
  std::map<K, V> items;
};

#endif
