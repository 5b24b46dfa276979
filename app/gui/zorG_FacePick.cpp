#include "zorG_FacePick.h"

#include <algorithm>

namespace {
// Whether every corner of face f is drawn and in front of the eye.
bool drawn(const std::vector<unsigned char>& visible, const std::vector<int>& cornerStart, const std::vector<int>& corners,
           size_t pointCount, size_t f) {
  if (cornerStart[f + 1] - cornerStart[f] < 3) return false;
  for (int c = cornerStart[f]; c < cornerStart[f + 1]; ++c) {
    const int p = corners[static_cast<size_t>(c)];
    if (p < 0 || static_cast<size_t>(p) >= pointCount) return false;
    if (!visible.empty() && !visible[static_cast<size_t>(p)]) return false;
  }
  return true;
}

// Whether face f may be picked as the eye sees it: drawn, and when it is seen from outside
// only, turned towards the eye. Counterclockwise seen from the eye is clockwise on the screen,
// whose y runs down: a negative signed area.
bool seen(const std::vector<float>& screen, const std::vector<unsigned char>& visible, const std::vector<unsigned char>& outward,
          const std::vector<int>& cornerStart, const std::vector<int>& corners, size_t f) {
  if (!drawn(visible, cornerStart, corners, screen.size() / 2, f)) return false;
  if (outward.empty() || !outward[f]) return true;
  float area = 0;
  const int first = cornerStart[f], end = cornerStart[f + 1];
  for (int c = first; c < end; ++c) {
    const size_t a = static_cast<size_t>(corners[static_cast<size_t>(c)]);
    const size_t b = static_cast<size_t>(corners[static_cast<size_t>(c + 1 < end ? c + 1 : first)]);
    area += screen[2 * a] * screen[2 * b + 1] - screen[2 * b] * screen[2 * a + 1];
  }
  return area < 0;
}
}  // namespace

int zorG_FacePick::under(const std::vector<float>& screen, const std::vector<float>& depth,
                         const std::vector<unsigned char>& visible, const std::vector<unsigned char>& outward,
                         const std::vector<int>& cornerStart, const std::vector<int>& corners, float x, float y) {
  if (depth.size() < screen.size() / 2) return -1;
  int best = -1;
  float bestDepth = 0;
  for (size_t f = 0; f + 1 < cornerStart.size(); ++f) {
    if (!seen(screen, visible, outward, cornerStart, corners, f)) continue;
    // The point is inside when it is on the same side of every edge, or on one.
    int sign = 0;
    bool in = true;
    float sum = 0;
    const int first = cornerStart[f], end = cornerStart[f + 1];
    for (int c = first; c < end && in; ++c) {
      const size_t a = static_cast<size_t>(corners[static_cast<size_t>(c)]);
      const size_t b = static_cast<size_t>(corners[static_cast<size_t>(c + 1 < end ? c + 1 : first)]);
      const float ax = screen[2 * a], ay = screen[2 * a + 1], bx = screen[2 * b], by = screen[2 * b + 1];
      const float cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
      const int s = (cross > 0) - (cross < 0);
      if (s != 0) {
        if (sign != 0 && s != sign) in = false;
        sign = s;
      }
      sum += depth[a];
    }
    if (!in || sign == 0) continue;  // outside, or a face seen edge on
    const float middle = sum / static_cast<float>(end - first);
    if (best < 0 || middle > bestDepth) {
      best = static_cast<int>(f);
      bestDepth = middle;
    }
  }
  return best;
}

std::vector<int> zorG_FacePick::inside(const std::vector<float>& screen, const std::vector<unsigned char>& visible,
                                       const std::vector<unsigned char>& outward, const std::vector<int>& cornerStart,
                                       const std::vector<int>& corners, float x1, float y1, float x2, float y2) {
  const float left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
  std::vector<int> out;
  for (size_t f = 0; f + 1 < cornerStart.size(); ++f) {
    if (!seen(screen, visible, outward, cornerStart, corners, f)) continue;
    float sx = 0, sy = 0;
    const int first = cornerStart[f], end = cornerStart[f + 1];
    for (int c = first; c < end; ++c) {
      const size_t p = static_cast<size_t>(corners[static_cast<size_t>(c)]);
      sx += screen[2 * p];
      sy += screen[2 * p + 1];
    }
    sx /= static_cast<float>(end - first);
    sy /= static_cast<float>(end - first);
    if (sx >= left && sx <= right && sy >= top && sy <= bottom) out.push_back(static_cast<int>(f));
  }
  return out;
}
