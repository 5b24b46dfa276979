/*
 * Wraps a std::vector behind an int-indexed interface whose reads are checked. Items are held by
 * value, and iteration follows the order of appending.
 */
#ifndef COW_LIST_H
#define COW_LIST_H

#include "values/nex_Exception.h"

#include <string>
#include <vector>

// The host's list: an ordered value container.
template <class T>
class cow_List {
public:
  cow_List() = default;
  cow_List(std::initializer_list<T> items) : items(items) {}
  void Append(const T& item) { items.push_back(item); }
  int Length() const { return static_cast<int>(items.size()); }
  const T& Get(int i) const {
    // Negative indexes are caught before the cast to size_t. On an empty list every index throws.
    if (i < 0 || i >= Length())
      throw nex_Exception("cow_List: index " + std::to_string(i) + " is outside 0.." + std::to_string(Length() - 1));
    return items[static_cast<size_t>(i)];
  }
  // Invalidates references obtained from Get and any iterators.
  void Clear() { items.clear(); }
  typename std::vector<T>::const_iterator begin() const { return items.begin(); }
  typename std::vector<T>::const_iterator end() const { return items.end(); }
private:
  std::vector<T> items;
};

#endif
