#ifndef ZORG_FACEPICK_H
#define ZORG_FACEPICK_H

#include <vector>

// Picking faces on the CPU against the places of their corners on the screen: the face under a
// click, nearest the eye, and the faces inside a rectangle. Faces are given by corner indices
// (face f: corners[cornerStart[f]] to corners[cornerStart[f + 1] - 1], -1 for a corner not
// drawn); screen holds x, y per corner point (pixels, y down), depth how near the eye each
// point is (larger nearer), visible, when not empty, which points are in front of the eye.
// Each is linear in the faces.
class zorG_FacePick {
public:
  // The face whose outline on the screen holds (x, y), borders included, and whose middle is
  // nearest the eye; -1 for none.
  static int under(const std::vector<float>& screen, const std::vector<float>& depth,
                   const std::vector<unsigned char>& visible, const std::vector<unsigned char>& outward,
                   const std::vector<int>& cornerStart, const std::vector<int>& corners, float x, float y);
  // The faces whose middle on the screen lies inside the rectangle of the two corners.
  static std::vector<int> inside(const std::vector<float>& screen, const std::vector<unsigned char>& visible,
                                 const std::vector<unsigned char>& outward, const std::vector<int>& cornerStart,
                                 const std::vector<int>& corners, float x1, float y1, float x2, float y2);
};

#endif
