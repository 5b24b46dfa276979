#ifndef ZORK_ELEMENTSHAPE_H
#define ZORK_ELEMENTSHAPE_H

#include <string>

// The element shapes the sample host knows in mesh files: the twelve of the element tips
// (lines, triangles, quadrilaterals, tetrahedra, wedges and hexahedra, first and second
// order), whose nodes the model keeps in the tips' numbering, and every other shape Gmsh
// has, kept in Gmsh's own node order. Only the twelve are offered to the procedures.
class zorK_ElementShape {
public:
  struct Shape {
    int gmshType;           // the MSH element type
    const char* name;       // the model's element type ("Tet10")
    int tip;                // the tip picture (1 to 12); 0 for a shape without one
    int dimension;          // 0 point, 1 line, 2 face, 3 solid
    int nodes;
    const int* tipToGmsh;   // tip node i (from 0) is Gmsh node tipToGmsh[i]; null: same order
  };

  // The shape of a Gmsh element type, or null for a type Gmsh does not have.
  static const Shape* ofGmshType(int type);
  // The shape of a model element type, or null. The sample models' own names ("Shell4",
  // "Plane4", "Brick8", ...) are their four- and eight-node shapes.
  static const Shape* ofName(const std::string& name);
  // The shape of tip picture n (1 to 12), or null for another number.
  static const Shape* ofTip(int n);
  // The tip picture of a model element type: 1 to 12, or 0 for any other shape.
  static int tipOf(const std::string& name);
  // Whether the procedures are offered elements of this type.
  static bool offered(const std::string& name) { return tipOf(name) > 0; }
};

#endif
