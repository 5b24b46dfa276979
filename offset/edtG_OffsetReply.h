#ifndef EDTG_OFFSETREPLY_H
#define EDTG_OFFSETREPLY_H

#include "values/omu_PrimTuple.h"

#include <string>

// The thirteen values an offset dialog commits, built from the state of its widgets:
//
//   1 direction (-1 without a choice, else 0, 1 or 2 for "Both")   8 delete base shells
//   2 thickness (solid) or distance between layers (shell)         9 always 0
//   3 number of layers                                            10 one set of all elements
//   4 initial offset given                                        11 one set per layer
//   5 initial offset                                              12 top and bottom surfaces
//   6 constant thickness around corners                           13 set/surface name or prefix
//   7 share nodes with the base
class edtG_OffsetReply {
public:
  static constexpr int VALUE_COUNT = 13;

  // What the dialog's widgets hold. "enabled" and "shown" are the widgets' own states;
  // a disabled check button keeps its check state, and the rules say where it still counts.
  struct Widgets {
    bool noDirection = false;
    int direction = 0;  // the radio box's current button
    bool thicknessEnabled = true;
    double thickness = 0.0;
    int layers = 1;
    bool initialOffsetEnabled = true;
    bool initialOffsetChecked = false;
    double initialOffset = 0.0;
    bool constantThickness = false;
    bool shareNodesEnabled = true;
    bool shareNodesChecked = false;
    bool deleteBaseShown = true;
    bool deleteBaseChecked = false;
    bool createSet = false;  // solid: "Create a set for new elements"; shell: "Save offset elements to a set"
    bool layerSets = false;  // "Separate set for each layer", whether enabled or not
    bool createSurfacesEnabled = false;  // solid only
    bool createSurfacesChecked = false;
    std::string name;  // the set name field's text
  };

  // The solid layers dialog: the total thickness; a name when a set or the surfaces are asked for.
  static omu_PrimTuple solid(const Widgets& w);
  // The shell layers dialog: the distance (0.0 while its field is disabled); never surfaces.
  static omu_PrimTuple shell(const Widgets& w);
};

#endif
