#ifndef ZORG_SCREENGRID_H
#define ZORG_SCREENGRID_H

#include <vector>

// The nodes' places on the screen in square cells, so that a pick looks at the nodes near it
// alone: made once for a view (linear in the nodes), then each click and rectangle costs the
// cells it covers and the nodes in them. Nodes off the view go to the cells at its border.
// It answers as zorG_NodePick does over all the nodes: the nearest node within reach (the
// first of equal distance), the nodes inside a rectangle, in their order.
class zorG_ScreenGrid {
public:
  static const int CELL = 16;  // pixels

  // screen: x, y per node; visible, when not empty, which are in front of the eye; the view
  // width x height pixels.
  void build(const std::vector<float>& screen, const std::vector<unsigned char>& visible, int width, int height);
  int nearest(float x, float y, float reach) const;
  std::vector<int> inside(float x1, float y1, float x2, float y2) const;

private:
  int column(float x) const;
  int row(float y) const;

  std::vector<float> at;            // x, y per node
  std::vector<unsigned> start;      // per cell, row by row, its first node in nodes
  std::vector<unsigned> nodes;      // node indices, cell by cell, ascending in each
  int columns = 0, rows = 0;
};

#endif
