#ifndef ZORK_LAYERMESH_H
#define ZORK_LAYERMESH_H

#include <string>
#include <vector>

// What an offset builds, as plain arrays for the kernel to apply to the part: new nodes, new
// elements on base and new nodes, the sets and surfaces asked for, and the base faces to delete.
//
// Node index i below baseNodeCount is base node i; from baseNodeCount on it is new node
// i - baseNodeCount, at xyz[3 (i - baseNodeCount)]. Element e has the shape shape[e] and the
// nodes elementNodes[elementStart[e]] to elementNodes[elementStart[e + 1] - 1].
//
// Faces of the solid elements, as surfaces name them: face 1 is the near face (the corners that
// come from the plane nearer the base), face 2 the far one, faces 3 on the sides.
struct zorK_LayerMesh {
  enum Shape { TRIANGLE = 3, QUADRILATERAL = 4, WEDGE = 6, HEXAHEDRON = 8 };
  enum { NEAR_FACE = 1, FAR_FACE = 2 };

  struct Set {
    std::string name;
    std::vector<int> elements;
  };
  struct Surface {
    std::string name;
    std::vector<int> elements;
    std::vector<int> faces;  // per element, its face number
  };

  int baseNodeCount = 0;
  std::vector<double> xyz;
  std::vector<unsigned char> shape;
  std::vector<int> elementStart{0};
  std::vector<int> elementNodes;
  std::vector<int> baseFace;         // per element, the base face it was built on
  std::vector<int> layer;            // per element, its layer, from 1 at the base
  std::vector<signed char> side;     // per element, 1 along the normals, -1 against them
  std::vector<Set> sets;
  std::vector<Surface> surfaces;
  std::vector<int> deletedFaces;     // base faces (shells) to delete, in order

  int newNodeCount() const { return static_cast<int>(xyz.size() / 3); }
  int elementCount() const { return static_cast<int>(shape.size()); }
  // The coordinates of node index i, base (from baseXyz, the base's coordinates) or new.
  const double* node(const std::vector<double>& baseXyz, int i) const;
};

#endif
