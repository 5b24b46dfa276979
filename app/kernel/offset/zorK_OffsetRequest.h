#ifndef ZORK_OFFSETREQUEST_H
#define ZORK_OFFSETREQUEST_H

#include <string>

class omu_PrimTuple;

// The thirteen values an offset dialog commits, as the simulated procedures read them.
struct zorK_OffsetRequest {
  int direction = 0;  // -1 no choice, 0 the first side, 1 the second, 2 both
  double thickness = 0.0;  // solid: total thickness; shell: distance between layers
  int layers = 1;
  bool initialOffsetGiven = false;
  double initialOffset = 0.0;
  bool constantThickness = false;
  bool shareNodes = false;
  bool deleteBase = false;
  bool oneSet = false;
  bool layerSets = false;
  bool surfaces = false;
  std::string name;

  // False, with the reason in why, when data is not thirteen values of the right kinds.
  static bool read(const omu_PrimTuple& data, zorK_OffsetRequest& out, std::string& why);
};

#endif
