#ifndef ZORG_NODEPICK_H
#define ZORG_NODEPICK_H

#include <vector>

// Picking nodes on the CPU against their places on the screen: the nearest node to a click,
// the nodes inside a rectangle, and how a pick changes the chosen nodes. Each is linear in
// the nodes.
class zorG_NodePick {
public:
  enum Mode { REPLACE, ADD, REMOVE };

  // screen holds x, y per node (pixels, y down); visible, when not empty, says which nodes
  // are in front of the eye. The index of the node nearest (x, y) within reach pixels, or -1.
  static int nearest(const std::vector<float>& screen, const std::vector<unsigned char>& visible, float x, float y,
                     float reach);
  // The indices of the nodes inside the rectangle of the two corners, borders included.
  static std::vector<int> inside(const std::vector<float>& screen, const std::vector<unsigned char>& visible, float x1,
                                 float y1, float x2, float y2);
  // The chosen labels after a pick of picked: in their place (REPLACE), after them (ADD, each
  // label once) or without them (REMOVE).
  static std::vector<int> combine(const std::vector<int>& chosen, const std::vector<int>& picked, Mode mode);
};

#endif
