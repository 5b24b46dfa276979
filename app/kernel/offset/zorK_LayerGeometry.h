#ifndef ZORK_LAYERGEOMETRY_H
#define ZORK_LAYERGEOMETRY_H

// The measures of the solid elements the offset builds, from their corner coordinates (three
// per corner, in the element's numbering order):
//
//   wedge       corners 1 2 3 the near triangle, 4 5 6 the far one (4 over 1, ...)
//   hexahedron  corners 1 2 3 4 the near quadrilateral, 5 6 7 8 the far one (5 over 1, ...)
//
// with the near face turning counterclockwise seen from the far one. Such an element is not
// inverted when the Jacobian of its map from the reference element is positive everywhere in
// it; its volume is the integral of that Jacobian, exact for these first-order shapes.
class zorK_LayerGeometry {
public:
  // corners 6 (wedge) or 8 (hexahedron); xyz holds 3 * corners values.
  static double volume(const double* xyz, int corners);
  // The smallest corner Jacobian, scaled to the volume of the reference element (so that it
  // equals the volume for an undistorted element); not positive when the element is inverted
  // or flat at some corner. A positive one does not make the element valid: its Jacobian may
  // still change sign inside (positiveInside).
  static double smallestCornerJacobian(const double* xyz, int corners);

  // Whether the Jacobian is positive everywhere in the element, its faces and edges included.
  // Exact for the wedge, whose Jacobian is linear across its triangle and quadratic along its
  // height, so that its least value is that of a quadratic along one of the three edges
  // across the layer. For the hexahedron the Jacobian is of degree two in each reference
  // direction: its 27 coefficients in the Bernstein basis bound it from below and equal it
  // at the corners, so all of them positive proves it positive, a corner that is not proves
  // it is not, and what they leave open is settled on the halves of the element, at most
  // MAX_PIECES pieces (left open after that, it counts as not positive: the Jacobian comes
  // within rounding of zero there). Time bounded per element.
  static bool positiveInside(const double* xyz, int corners);
  static const int MAX_PIECES = 256;

  // Whether every section of the element between its near face and its far face (the face
  // of corners (1 - t) near + t far, 0 <= t <= 1) faces along the given direction: the dot
  // product of the section's area vector (the cross product of the diagonals of a
  // quadrilateral, of two edges of a triangle) with it is positive. Exact: that product is a
  // quadratic in t.
  static bool sectionsFace(const double* xyz, int corners, const double direction[3]);

  // Whether the quadratic with Bernstein coefficients b0, b1, b2 on [0, 1], b0 (1 - t)^2 +
  // 2 b1 t (1 - t) + b2 t^2, is positive everywhere on it, ends included.
  static bool quadraticPositive(double b0, double b1, double b2);

  // The determinant of the rows a, b, c: the triple product a . (b x c).
  static double det(const double a[3], const double b[3], const double c[3]) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
  }
};

#endif
