#ifndef BENCHGMSHEXTRUSION_H
#define BENCHGMSHEXTRUSION_H

// Gmsh's own way to one solid layer on the plate [0, 1]^2 of n x n quadrilaterals, for the
// benchmarks to set beside the offset's: the plate extruded along z by thickness in one layer of
// hexahedra, by gmsh::model::geo::extrude (recombined) or by gmsh::model::geo::
// extrudeBoundaryLayer (along the mesh's normals, as the offset goes, recombined).
//
// Gmsh meshes the extruded entities (the side curves, the top and side surfaces, the volume) as
// part of one meshing of the whole model, from the plate's own mesh, and it has no call that
// meshes them alone on a plate already meshed. So a run meshes, from nothing and in this order,
// the plate alone (its curves and surface) and the whole extruded model (1D, 2D and 3D); the
// full extrusion is the second minus the first: the meshing of the extruded entities, what an
// offset does on a meshed plate.
class BenchGmshExtrusion {
public:
  enum Kind { EXTRUDE, BOUNDARY_LAYER };
  struct Times {
    double plateWall = 0, plateCpu = 0;  // the plate alone, 1D and 2D
    double wholeWall = 0, wholeCpu = 0;  // the extruded model, 1D to 3D
    double clearWall = 0, clearCpu = 0;  // gmsh::clear() of the extruded model after
    // Instructions of the plate's and the whole model's meshing where callgrind counts them
    // (BenchInstructions), else -1.
    double plateInstructions = -1, wholeInstructions = -1;
    long volumeElements = 0;             // what the 3D step made
    double fullWall() const { return wholeWall - plateWall; }
    double fullCpu() const { return wholeCpu - plateCpu; }
    double fullInstructions() const {
      return plateInstructions < 0 || wholeInstructions < 0 ? -1 : wholeInstructions - plateInstructions;
    }
  };
  // Gmsh started (once per process) and quiet.
  static void start();
  static Times run(int n, Kind kind, double thickness);
  // This thread's CPU time, seconds.
  static double cpuSeconds();
  static double wallSeconds();
};

#endif
