#ifndef ZORK_ELEMENTCHECK_H
#define ZORK_ELEMENTCHECK_H

#include <string>
#include <vector>

// What an element built from picked nodes must be, as pure decisions the create-element
// procedure asks: a node it takes must be a node of the part and not one of the element's
// already; a solid (tetrahedron, wedge or hexahedron, first or second order) must not be
// inside out or flat, that is the Jacobian of its map from the reference element must be
// positive at each of its nodes and at its centre. The nodes come in the numbering of the
// element tips (which is Gmsh's for the corners); the midside nodes lie on the edges the
// table of shapes gives them (zorK_ElementShape).
class zorK_ElementCheck {
public:
  // Why label cannot be the next node of an element that has the nodes picked so far, or ""
  // when it can; partName names the part in the message.
  static std::string refusalOfNode(int label, bool inPart, const std::vector<int>& picked, const std::string& partName);

  // For a solid of the tip shape (7 to 12) on nodes at xyz (x, y, z per node, in the tip's
  // order): the index of the first of its nodes, or nodeCount for its centre, where the
  // Jacobian is not positive; -1 when it is positive everywhere there, or for a shape that is
  // no solid. A Jacobian counts as positive above a millionth of the one of a cube as large
  // as the element (coincident nodes are flat).
  static int nonPositiveJacobianAt(int tip, const std::vector<double>& xyz);
  // The message refusing such an element: it names its nodes and where it fails.
  static std::string refusalOfSolid(const std::vector<int>& labels, int at);

  // The Jacobian (its determinant) of the map of tip shape 7 to 12 at the reference point
  // (r, s, t): a tetrahedron on the unit simplex, a wedge on the unit triangle times [-1, 1],
  // a hexahedron on [-1, 1]^3. 0 for any other shape.
  static double jacobian(int tip, const std::vector<double>& xyz, double r, double s, double t);
  // Where node i of tip shape 7 to 12 sits in its reference element.
  static void referenceOf(int tip, int node, double& r, double& s, double& t);
};

#endif
