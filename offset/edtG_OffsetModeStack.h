#ifndef EDTG_OFFSETMODESTACK_H
#define EDTG_OFFSETMODESTACK_H

// What an offset dialog does to the host's mode stack after "Continue": it takes down the
// modes started above its procedure, so that the values reach the procedure.
class edtG_OffsetModeStack {
public:
  // Cancels the top mode while procedure is on the stack but not on top. Ends as well when a
  // cancel does nothing (a mode refuses, or none is left); a stack without procedure is left alone.
  static void cancelModesAbove(const char* procedure);
};

#endif
