#ifndef ZORK_ELEMENTSHAPE_H
#define ZORK_ELEMENTSHAPE_H

#include <string>

// The element shapes the sample host knows, one row of one table each: the twelve of the
// element tips (lines, triangles, quadrilaterals, tetrahedra, wedges and hexahedra, first and
// second order), whose nodes the model keeps in the tips' numbering and which alone are
// offered to the procedures, and the other shapes Gmsh writes most, kept in Gmsh's own node
// order. A row holds all the host knows of a shape: the model's name for it, Gmsh's type,
// where its nodes go in Gmsh's order, its faces and edges (what the 3D view draws, and what the
// outer faces of solids are found by), its tip picture and the name the host lists it by.
//
// Any other type Gmsh has is learned from Gmsh when a file holds one (zorK_GmshShapes), with
// the faces and edges of the first-order row of its kind.
class zorK_ElementShape {
public:
  // A row's faces or edges: the first and how many, in order.
  template <class T>
  struct List {
    const T* items;
    int count;
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
    const T& operator[](int i) const { return items[i]; }
  };
  // Node indices from 0, in the shape's numbering. An edge runs from corner a to corner b
  // through its midside node mid, which is -1 where the tips number none. A face is three or
  // four corners counterclockwise seen from outside the element.
  struct Edge {
    int a, b, mid;
  };
  struct Face {
    int size;
    int corner[4];
  };

  struct Shape {
    const char* name;          // the model's element type ("Tet10")
    int gmshType;              // the MSH element type
    const char* gmshName;      // Gmsh's name of that type ("Tetrahedron 10")
    int dimension;             // 0 point, 1 line, 2 face, 3 solid
    int order;                 // as Gmsh gives it: 1 for corners only, 2 with midside nodes, ...
    int nodes;
    const int* tipToGmsh;      // the shape's node i is Gmsh's node tipToGmsh[i]; null: the same order
    List<Face> faces;          // a solid's, or the one of a face; none for points and lines
    List<Edge> edges;          // none: drawn as the path through the nodes
    int tip;                   // the tip picture, from 1; 0 for a shape without one
    const char* displayName;   // as the host lists it ("Ten-node tetrahedron"); null without a tip
  };

  // The rows: the shapes of the tips in the order of their pictures, then the others.
  static List<Shape> rows();
  // The shape of a Gmsh element type (a row, or a type learned before), or null.
  static const Shape* ofGmshType(int type);
  // The shape of a model element type, or null. The sample models' own names ("Shell4",
  // "Plane4", "Brick8", ...) and the "Shell3" offsets make on triangles are their three-,
  // four- and eight-node shapes.
  static const Shape* ofName(const std::string& name);
  // The shape of tip picture n, or null for a number without one.
  static const Shape* ofTip(int n);
  // How many shapes have a tip picture: they are numbered 1 to tipCount().
  static int tipCount();
  // The tip picture of a model element type: from 1, or 0 for any other shape.
  static int tipOf(const std::string& name);
  // Whether the procedures are offered elements of this type.
  static bool offered(const std::string& name) { return tipOf(name) > 0; }
  // The offered solid whose every node is a corner and which has this many nodes (the
  // four-node tetrahedron, the six-node wedge, the eight-node hexahedron), or null.
  static const Shape* firstOrderSolid(int nodes);

  // A type Gmsh describes and no row has, named as Gmsh names it without blanks and drawn by
  // the faces and edges of the first-order row of its kind (the first word of Gmsh's name);
  // kept for the process. The type's shape when it is known already; null for a type without
  // a name or nodes.
  static const Shape* learn(int gmshType, const std::string& gmshName, int dimension, int order, int nodes);
};

#endif
