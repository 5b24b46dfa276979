#ifndef ZORK_OFFSETSETTINGS_H
#define ZORK_OFFSETSETTINGS_H

// What the simulated offset procedures report about the selection they offset from, as
// chosen in the host's window or by a script: whether it offers no choice of direction,
// and whether it has sharp edges.
struct zorK_OffsetSettings {
  bool noDirection = false;
  bool sharpEdges = false;
};

#endif
