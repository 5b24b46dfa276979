/*
 * Finds nodes by their places on the screen and merges what was picked into an earlier choice. The
 * two searches read x and y in pairs and return places in that array, while the merge works on
 * labels, so a caller must turn one into the other in between. Nothing is kept between calls.
 */
#include "zorG_NodePick.h"

#include <algorithm>
#include <unordered_set>

namespace {
// An empty list means that all nodes are shown; otherwise it needs an entry for each node, as the
// index is not checked.
bool shown(const std::vector<unsigned char>& visible, size_t i) { return visible.empty() || visible[i]; }
}

// Compares squared distances, which spares the root. The reach itself still counts: with a reach
// of 5, a node 3 across and 4 down gives 25 and is found. Returns -1 when none is near enough.
int zorG_NodePick::nearest(const std::vector<float>& screen, const std::vector<unsigned char>& visible, float x,
                           float y, float reach) {
  int best = -1;
  float bestDistance = reach * reach;
  for (size_t i = 0; 2 * i + 1 < screen.size(); ++i) {
    if (!shown(visible, i)) continue;
    float dx = screen[2 * i] - x, dy = screen[2 * i + 1] - y;
    float d = dx * dx + dy * dy;
    if (d <= bestDistance) {
      // Of nodes at one distance the first counts.
      if (d == bestDistance && best >= 0) continue;
      bestDistance = d;
      best = (int)i;
    }
  }
  return best;
}

std::vector<int> zorG_NodePick::inside(const std::vector<float>& screen, const std::vector<unsigned char>& visible,
                                       float x1, float y1, float x2, float y2) {
  // The corners may come in any order, as a drag can run in any direction; nodes on the border
  // count as inside.
  float left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
  std::vector<int> out;
  for (size_t i = 0; 2 * i + 1 < screen.size(); ++i) {
    if (!shown(visible, i)) continue;
    float sx = screen[2 * i], sy = screen[2 * i + 1];
    if (sx >= left && sx <= right && sy >= top && sy <= bottom) out.push_back((int)i);
  }
  return out;
}

namespace {
// A set of labels: a flag per label where the labels it may hold are dense (a mesh's usually
// are), a hash set otherwise. Linear in the labels it is made for.
class LabelSet {
public:
  // The span only sizes the set and adds nothing to it. Labels 1 to 1000 need 1000 flags, under
  // the limit of 9024, so flags are used; the two labels 1 and 1000000 exceed their limit of 1040
  // and go to the hash set.
  explicit LabelSet(const std::vector<int>& span) {
    if (span.empty()) return;
    const auto range = std::minmax_element(span.begin(), span.end());
    low = *range.first;
    const long width = (long)*range.second - low + 1;
    dense = width <= 8 * (long)span.size() + 1024;
    if (dense) flags.assign((size_t)width, 0);
  }
  // Adds label; false when it was there already.
  bool insert(int label) {
    // A label outside the flags goes to the hash set, so labels beyond the span still work.
    // contains must make the same test, or it would look in the wrong place.
    if (!dense || label < low || (long)label - low >= (long)flags.size()) return hashed.insert(label).second;
    unsigned char& flag = flags[(size_t)((long)label - low)];
    if (flag) return false;
    flag = 1;
    return true;
  }
  bool contains(int label) const {
    if (!dense || label < low || (long)label - low >= (long)flags.size()) return hashed.count(label) != 0;
    return flags[(size_t)((long)label - low)] != 0;
  }

private:
  bool dense = false;
  long low = 0;
  std::vector<unsigned char> flags;
  std::unordered_set<int> hashed;
};
}

// Keeps the order of first appearance and drops duplicates, those in the earlier choice too. With
// 3, 5, 3 chosen and 5, 7 picked, REPLACE gives 5, 7, ADD gives 3, 5, 7 and REMOVE gives 3.
std::vector<int> zorG_NodePick::combine(const std::vector<int>& chosen, const std::vector<int>& picked, Mode mode) {
  if (mode == REPLACE) {
    std::vector<int> out;
    out.reserve(picked.size());
    LabelSet seen(picked);
    for (int label : picked)
      if (seen.insert(label)) out.push_back(label);
    return out;
  }
  LabelSet pickedSet(picked);
  for (int label : picked) pickedSet.insert(label);
  std::vector<int> out;
  out.reserve(chosen.size() + (mode == ADD ? picked.size() : 0));
  // Sized by the longer list, so that more of the labels are likely to fall on flags; the rest are
  // hashed.
  LabelSet seen(chosen.size() > picked.size() ? chosen : picked);
  for (int label : chosen) {
    if (mode == REMOVE && pickedSet.contains(label)) continue;
    if (seen.insert(label)) out.push_back(label);
  }
  if (mode == ADD)
    for (int label : picked)
      if (seen.insert(label)) out.push_back(label);
  return out;
}
