// Gmsh's reference elements, for tests that place nodes where Gmsh's element types have them.
#ifndef GMSHELEMENTS_H
#define GMSHELEMENTS_H

#include <vector>

namespace GmshElements {
// Whether Gmsh can be asked about the type: Gmsh 4.8 describing a prism frees with delete what
// it made with new[] (AddressSanitizer stops there).
bool describable(int type);
// How many of the type's nodes are corners (Gmsh's primary nodes); they come first.
int corners(int type);
// Gmsh's reference element of a type: its dimension and the places of its nodes, dim values
// each. The prisms (six, fifteen and eighteen nodes) are given as Gmsh's reference manual
// numbers them.
void referenceElement(int type, int& dim, int& count, std::vector<double>& local);
}

#endif
