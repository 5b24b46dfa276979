/*
 * Sorts screen points into cells by counting and answers picks from those cells. Until build() has
 * run, columns is 0 and a pick finds nothing. Building and picking share the clamping in column()
 * and row(), so a node off the view lies in a border cell that a pick reaching out to it also
 * visits.
 */
#include "zorG_ScreenGrid.h"

#include <algorithm>
#include <cmath>

int zorG_ScreenGrid::column(float x) const {
  if (!(x > 0)) return 0;  // NaN too
  // Limited while still a float, as casting one too large for an int is undefined. With 10
  // columns, x = 35 gives 2 and x = 1000 gives 9.
  return (int)std::min<float>((float)(columns - 1), x / (float)CELL);
}

int zorG_ScreenGrid::row(float y) const {
  if (!(y > 0)) return 0;
  return (int)std::min<float>((float)(rows - 1), y / (float)CELL);
}

void zorG_ScreenGrid::build(const std::vector<float>& screen, const std::vector<unsigned char>& visible, int width,
                            int height) {
  at = screen;
  // Rounded up, so a partly filled last cell counts: 100 pixels make 7 columns.
  columns = std::max(1, (width + CELL - 1) / CELL);
  rows = std::max(1, (height + CELL - 1) / CELL);
  const size_t n = screen.size() / 2, cells = (size_t)columns * (size_t)rows;
  // Each count goes one slot further on, so the running sum leaves first positions: counts 2, 0, 3
  // become 0, 2, 2, 5.
  start.assign(cells + 1, 0);
  auto cellOf = [&](size_t i) { return (size_t)row(screen[2 * i + 1]) * (size_t)columns + (size_t)column(screen[2 * i]); };
  auto shown = [&](size_t i) { return visible.empty() || visible[i]; };
  for (size_t i = 0; i < n; ++i)
    if (shown(i)) ++start[cellOf(i) + 1];
  for (size_t c = 1; c <= cells; ++c) start[c] += start[c - 1];
  nodes.assign(start.back(), 0);
  // A copy to advance while filling, since start must keep the first positions.
  std::vector<unsigned> fill(start.begin(), start.end() - 1);
  for (size_t i = 0; i < n; ++i)
    if (shown(i)) nodes[fill[cellOf(i)]++] = (unsigned)i;
}

int zorG_ScreenGrid::nearest(float x, float y, float reach) const {
  if (columns == 0) return -1;
  int best = -1;
  // Squared like the distances below; a node at exactly reach still counts.
  float bestDistance = reach * reach;
  const int c0 = column(x - reach), c1 = column(x + reach), r0 = row(y - reach), r1 = row(y + reach);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const size_t cell = (size_t)r * (size_t)columns + (size_t)c;
      for (unsigned k = start[cell]; k < start[cell + 1]; ++k) {
        const unsigned i = nodes[k];
        const float dx = at[2 * (size_t)i] - x, dy = at[2 * (size_t)i + 1] - y;
        const float d = dx * dx + dy * dy;
        // Of nodes at one distance the first counts.
        if (d < bestDistance || (d == bestDistance && (best < 0 || (int)i < best))) {
          bestDistance = d;
          best = (int)i;
        }
      }
    }
  return best;
}

std::vector<int> zorG_ScreenGrid::inside(float x1, float y1, float x2, float y2) const {
  std::vector<int> out;
  if (columns == 0) return out;
  const float left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
  for (int r = row(top); r <= row(bottom); ++r)
    for (int c = column(left); c <= column(right); ++c) {
      const size_t cell = (size_t)r * (size_t)columns + (size_t)c;
      for (unsigned k = start[cell]; k < start[cell + 1]; ++k) {
        const unsigned i = nodes[k];
        const float sx = at[2 * (size_t)i], sy = at[2 * (size_t)i + 1];
        if (sx >= left && sx <= right && sy >= top && sy <= bottom) out.push_back((int)i);
      }
    }
  // Nodes were gathered cell by cell; sorting restores index order.
  std::sort(out.begin(), out.end());
  return out;
}
