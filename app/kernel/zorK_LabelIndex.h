#ifndef ZORK_LABELINDEX_H
#define ZORK_LABELINDEX_H

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

// A value per label (-1 for none): a table by label where the labels are dense, as they are
// in most parts (from 1 with few gaps), else a hash map. Either is linear in the labels.
class zorK_LabelIndex {
public:
  // For count labels, label(i) the i-th: what decides between the table and the map.
  template <class Labels>
  zorK_LabelIndex(const Labels& label, std::size_t count) {
    int top = 0;
    bool negative = false;
    for (std::size_t i = 0; i < count; ++i) top = std::max(top, label(i)), negative = negative || label(i) < 0;
    dense = !negative && static_cast<std::size_t>(top) <= 4 * count + 1024;
    if (dense)
      table.assign(static_cast<std::size_t>(top) + 1, -1);
    else
      map.reserve(count);
  }
  int get(int label) const {
    if (dense) return label >= 0 && static_cast<std::size_t>(label) < table.size() ? table[static_cast<std::size_t>(label)] : -1;
    auto it = map.find(label);
    return it == map.end() ? -1 : it->second;
  }
  // Sets the value of a label that has none yet (the first of equal labels keeps it); the label
  // is one of those the index was made for.
  void setFirst(int label, int value) {
    if (dense) {
      int& v = table[static_cast<std::size_t>(label)];
      if (v < 0) v = value;
    } else {
      map.emplace(label, value);
    }
  }
  void set(int label, int value) {
    if (dense)
      table[static_cast<std::size_t>(label)] = value;
    else
      map[label] = value;
  }

private:
  bool dense = true;
  std::vector<int> table;
  std::unordered_map<int, int> map;
};

#endif
