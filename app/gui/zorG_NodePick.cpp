/*
 * Plain functions on arrays, with no window or state of their own. nearest and inside turn screen
 * positions into node indices, skipping hidden nodes. combine works on labels instead, so a caller
 * has to turn picked indices into labels before merging them into the choice.
 */
#include "zorG_NodePick.h"

#include <algorithm>
#include <unordered_set>

namespace {
// An empty mask hides nothing; any other needs one entry per node, because the index is not
// checked.
bool shown(const std::vector<unsigned char>& visible, size_t i) { return visible.empty() || visible[i]; }
}

int zorG_NodePick::nearest(const std::vector<float>& screen, const std::vector<unsigned char>& visible, float x,
                           float y, float reach) {
  int best = -1;
  // Squared distances avoid a root, and reach itself still hits: with reach 5, an offset of (3, 4)
  // gives 25 <= 25.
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
  // The corners may come in any order: (90, 80) and (10, 20) give left 10, right 90, top 20,
  // bottom 80.
  float left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
  std::vector<int> out;
  for (size_t i = 0; 2 * i + 1 < screen.size(); ++i) {
    if (!shown(visible, i)) continue;
    float sx = screen[2 * i], sy = screen[2 * i + 1];
    if (sx >= left && sx <= right && sy >= top && sy <= bottom) out.push_back((int)i);
  }
  return out;
}

std::vector<int> zorG_NodePick::combine(const std::vector<int>& chosen, const std::vector<int>& picked, Mode mode) {
  if (mode == REPLACE) {
    std::vector<int> out;
    std::unordered_set<int> seen;
    for (int label : picked)
      if (seen.insert(label).second) out.push_back(label);
    return out;
  }
  // With 1 2 3 chosen and 3 4 picked, ADD gives 1 2 3 4 and REMOVE gives 1 2.
  std::unordered_set<int> pickedSet(picked.begin(), picked.end());
  std::vector<int> out;
  out.reserve(chosen.size() + (mode == ADD ? picked.size() : 0));
  std::unordered_set<int> seen;
  for (int label : chosen) {
    if (mode == REMOVE && pickedSet.count(label)) continue;
    if (seen.insert(label).second) out.push_back(label);
  }
  if (mode == ADD)
    for (int label : picked)
      if (seen.insert(label).second) out.push_back(label);
  return out;
}
