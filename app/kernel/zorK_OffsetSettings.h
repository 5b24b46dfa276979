#ifndef ZORK_OFFSETSETTINGS_H
#define ZORK_OFFSETSETTINGS_H

#include <string>
#include <vector>

// What the simulated offset procedures report about the selection they offset from, as
// chosen in the host's window or by a script: whether it offers no choice of direction,
// and whether it has sharp edges.
//
// The selection itself: the shell elements (labels in the part named, of the model named)
// the procedures offset from. It is taken when a procedure first starts on that part and
// kept, so what a commit made is not offset again by the next one; once none of its shells
// is left (the base deleted), the next start takes the part's shells anew.
struct zorK_OffsetSettings {
  bool noDirection = false;
  bool sharpEdges = false;
  std::string model;
  std::string part;
  std::vector<int> shells;
};

#endif
