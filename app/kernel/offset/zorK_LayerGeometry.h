#ifndef ZORK_LAYERGEOMETRY_H
#define ZORK_LAYERGEOMETRY_H

// The measures of the solid elements the offset builds, from their corner coordinates (three
// per corner, in the element's numbering order):
//
//   wedge       corners 1 2 3 the near triangle, 4 5 6 the far one (4 over 1, ...)
//   hexahedron  corners 1 2 3 4 the near quadrilateral, 5 6 7 8 the far one (5 over 1, ...)
//
// with the near face turning counterclockwise seen from the far one. Such an element is not
// inverted when the Jacobian of its map from the reference element is positive at every
// corner; its volume is the integral of that Jacobian, exact for these first-order shapes.
class zorK_LayerGeometry {
public:
  // corners 6 (wedge) or 8 (hexahedron); xyz holds 3 * corners values.
  static double volume(const double* xyz, int corners);
  // The smallest corner Jacobian, scaled to the volume of the reference element (so that it
  // equals the volume for an undistorted element); not positive when the element is inverted
  // or flat at some corner.
  static double smallestCornerJacobian(const double* xyz, int corners);
};

#endif
