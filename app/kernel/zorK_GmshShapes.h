#ifndef ZORK_GMSHSHAPES_H
#define ZORK_GMSHSHAPES_H

#include "zorK_ElementShape.h"

// The shape of an element type a mesh file holds: the table's, or, for a type the table lacks,
// the one Gmsh describes, learned into the table. Gmsh is asked once per type, and only about
// a type a file holds: Gmsh 4.8 frees with delete what it made with new[] when it describes
// some of them.
class zorK_GmshShapes {
public:
  // Null for a type Gmsh does not have.
  static const zorK_ElementShape::Shape* ofType(int gmshType);
};

#endif
