#ifndef ZORK_MODELCHANGE_H
#define ZORK_MODELCHANGE_H

#include "zorK_UndoHistory.h"

// What a change of the model did, as far as the one who made it knows, for those who follow the
// model (the window's panes, the 3D view): anything (a file opened, another part chosen, the
// model set by hand), only what the offset procedures mark on it (their arrows and sharp edges,
// the faces chosen to offset), or what one step of the undo history holds, done (a reply, a
// redo) or undone. A step's nodes and elements are all of the mesh that changed.
struct zorK_ModelChange {
  enum Kind { ANYTHING, MARKS, STEP };
  Kind kind = ANYTHING;
  const zorK_UndoHistory::Step* step = nullptr;
  bool undone = false;

  static zorK_ModelChange anything() { return zorK_ModelChange(); }
  static zorK_ModelChange marks() {
    zorK_ModelChange c;
    c.kind = MARKS;
    return c;
  }
  static zorK_ModelChange of(const zorK_UndoHistory::Step& step, bool undone) {
    zorK_ModelChange c;
    c.kind = STEP;
    c.step = &step;
    c.undone = undone;
    return c;
  }
};

#endif
