#ifndef ZORK_SURFACEOFSOLIDS_H
#define ZORK_SURFACEOFSOLIDS_H

#include "zorK_SurfaceMesh.h"

#include <string>
#include <vector>

// The outer surface of a set of first-order solid elements: the faces that no other element of
// the set has, each numbered counterclockwise seen from outside its element, as a selection of
// faces of solids (surface.ofSolids) to offset from. Found in time linear in the elements.
//
// Elements by node index (xyz three per node), each a first-order solid of the table of shapes
// (zorK_ElementShape::firstOrderSolid, known by its node count: tetrahedra of 4 nodes, wedges of
// 6, hexahedra of 8) with positive volume. Its faces are numbered from 1 in the order the table
// gives them. The outer faces come in the order of their smallest node.
class zorK_SurfaceOfSolids {
public:
  zorK_SurfaceMesh surface;      // the nodes are those given, the faces the outer ones
  std::vector<int> faceElement;  // per face, its element
  std::vector<int> faceNumber;   // per face, its number in its element (above)

  // The volume of one such solid of corners corners (4, 6 or 8; xyz three per corner), or NaN
  // for another count.
  static double volume(const double* xyz, int corners);

  // False, with the reason in why, for elements of other node counts, node indices out of
  // range, elements inside out or of no volume, or a face three elements have. The reason
  // names the elements by elementLabels (one per element) when given, else by index from 1.
  static bool extract(const std::vector<double>& xyz, const std::vector<int>& elementStart, const std::vector<int>& elementNodes,
                      zorK_SurfaceOfSolids& out, std::string& why, const std::vector<int>& elementLabels = {});
};

#endif
