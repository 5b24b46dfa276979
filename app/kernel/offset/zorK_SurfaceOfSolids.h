#ifndef ZORK_SURFACEOFSOLIDS_H
#define ZORK_SURFACEOFSOLIDS_H

#include "zorK_SurfaceMesh.h"

#include <string>
#include <vector>

// The outer surface of a set of first-order solid elements: the faces that no other element of
// the set has, each numbered counterclockwise seen from outside its element, as a selection of
// faces of solids (surface.ofSolids) to offset from. Found in time linear in the elements.
//
// Elements by node index (xyz three per node): tetrahedra of 4 nodes, wedges of 6 (a triangle
// and the one over it), hexahedra of 8 (a quadrilateral and the one over it), each with
// positive volume. The outer faces come in the order of their smallest node. Faces, by number:
//
//   tetrahedron  1: 1 3 2   2: 1 2 4   3: 2 3 4   4: 1 4 3
//   wedge        1: 1 3 2   2: 4 5 6   3: 1 2 5 4   4: 2 3 6 5   5: 3 1 4 6
//   hexahedron   1: 1 4 3 2   2: 5 6 7 8   3: 1 2 6 5   4: 2 3 7 6   5: 3 4 8 7   6: 4 1 5 8
class zorK_SurfaceOfSolids {
public:
  zorK_SurfaceMesh surface;      // the nodes are those given, the faces the outer ones
  std::vector<int> faceElement;  // per face, its element
  std::vector<int> faceNumber;   // per face, its number in its element (above)

  // False, with the reason in why, for elements of other node counts, node indices out of
  // range, elements inside out or of no volume, or a face three elements have.
  static bool extract(const std::vector<double>& xyz, const std::vector<int>& elementStart, const std::vector<int>& elementNodes,
                      zorK_SurfaceOfSolids& out, std::string& why);
};

#endif
