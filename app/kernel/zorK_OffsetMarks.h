#ifndef ZORK_OFFSETMARKS_H
#define ZORK_OFFSETMARKS_H

#include <vector>

// What the 3D view draws of a running offset procedure, on its selection's part: the arrows
// of the directions the dialog offers (side 0 along the normals, side 1 against them) while
// it is up, and the sharp edges once the procedure was asked to highlight them.
struct zorK_OffsetMarks {
  struct Arrow {
    double from[3];
    double to[3];
    int side;
  };
  std::vector<Arrow> arrows;
  std::vector<int> highlighted;  // node label pairs
  void clear() {
    arrows.clear();
    highlighted.clear();
  }
};

#endif
