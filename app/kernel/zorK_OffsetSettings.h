#ifndef ZORK_OFFSETSETTINGS_H
#define ZORK_OFFSETSETTINGS_H

#include "zorK_OffsetFaces.h"
#include "zorK_SurfaceNormals.h"

#include <string>
#include <vector>

// What the simulated offset procedures report about the selection they offset from, as
// chosen in the host's window or by a script: whether it offers no choice of direction,
// and whether it has sharp edges.
//
// The selection itself: the faces chosen in the part named, of the model named (the whole
// part, a set, a surface, or faces picked in the 3D view; zorK_OffsetFaces). A procedure takes
// them when it starts; a commit that builds layers gives the choice back to the whole part, so
// that nothing is built twice on the same faces unless they are chosen again. A choice made in
// another part than the one a procedure starts on is the whole part of that one.
struct zorK_OffsetSettings {
  bool noDirection = false;
  bool sharpEdges = false;
  // An edge of two selected faces whose normals differ by more than this is sharp.
  double sharpAngle = zorK_SurfaceNormals::DEFAULT_SHARP_ANGLE;
  std::string model;
  std::string part;
  zorK_OffsetFaces::Choice faces;
  // A click or a rectangle in the 3D view picks faces to offset, not nodes.
  bool pickFaces = false;
};

#endif
