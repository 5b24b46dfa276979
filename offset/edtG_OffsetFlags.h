#ifndef EDTG_OFFSETFLAGS_H
#define EDTG_OFFSETFLAGS_H

#include <string>

class omu_PrimTuple;

// The three booleans an offset procedure hands its form: solid (true) or shell layers,
// no choice of direction, sharp edges in the selection.
struct edtG_OffsetFlags {
  bool solid = true;
  bool noDirection = false;
  bool hasSharpEdges = false;

  // Reads the three values from the start of data (a copy of the caller's is not needed:
  // each read begins at the start). False, with out unchanged and the reason in why, when
  // data holds fewer than three values or one of them is no boolean.
  static bool read(const omu_PrimTuple& data, edtG_OffsetFlags& out, std::string& why);
};

#endif
