#ifndef GMSHSURFACES_H
#define GMSHSURFACES_H

#include "zorK_ModelDatabase.h"
#include "zorK_SurfaceMesh.h"

#include <string>
#include <vector>

// Surface meshes made by Gmsh for the offset tests, each in a fresh Gmsh model, and what
// Gmsh's own extrusion makes of a plate.
class GmshSurfaces {
public:
  // Starts Gmsh for the process (quiet) on the first call; finish() ends it.
  static void start();
  static void finish();

  // The plate [0, lx] x [0, ly] at z = 0, nx by ny quadrilaterals (quads) or the triangles of
  // Gmsh's unstructured mesher at size lx / nx.
  static zorK_SurfaceMesh plate(double lx, double ly, int nx, int ny, bool quads);

  // The same plate extruded by Gmsh along z by thickness in layers (geo extrude with layers,
  // recombined): the base mesh it starts from, all its nodes (three coordinates each) and
  // the number of its volume elements.
  struct Extrusion {
    zorK_SurfaceMesh base;
    std::vector<double> nodes;
    size_t volumeElements = 0;
  };
  static Extrusion extrudedPlate(double lx, double ly, int nx, int ny, bool quads, double thickness, int layers);

  // The side of the cylinder of radius r and height h about the z axis: around quadrilaterals
  // around it, up along it.
  static zorK_SurfaceMesh cylinder(double r, double h, int around, int up);

  // The sphere of radius r at the origin in triangles of size about size.
  static zorK_SurfaceMesh sphere(double r, double size);

  // Two rectangles 1 x 1 in quadrilaterals (n x n each) that meet at x = 1 along y, the
  // second bent up from the first by angle degrees.
  static zorK_SurfaceMesh bentPlate(int n, double angle);

  // The outer faces, facing out, of the tetrahedra Gmsh fills the box [0, a]^3 with.
  static zorK_SurfaceMesh boxOfTetrahedra(double a, double size);

  // The tetrahedra Gmsh fills the box [0, a]^3 with: coordinates, and four node indices each.
  struct Solids {
    std::vector<double> xyz;
    std::vector<int> elementStart{0};
    std::vector<int> elementNodes;
  };
  static Solids tetrahedraOfBox(double a, double size);

  // A piece whose file holds an inner surface: the boxes [0, 1]^3 and [1, 2] x [0, 1]^2 glued
  // along x = 1, meshed at size by Gmsh as one part: its nodes and triangles ("Tri3", every
  // surface, the inner one among them) and, with volumes, its tetrahedra ("Tet4"), all by
  // Gmsh's tags; the element sets "Outer" (the triangles of the ten outer faces of the boxes)
  // and "Inner" (those of the face between them).
  static zorK_ModelDatabase::Part pieceWithInnerSurface(double size, bool volumes);

  // The two-dimensional mesh of the current model (every surface), compacted to the nodes it uses.
  static zorK_SurfaceMesh currentSurfaces();
};

#endif
