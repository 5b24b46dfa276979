#ifndef USERINPUT_H
#define USERINPUT_H

#include <fx.h>

// Mouse clicks as FOX delivers them: the pointer's enter, a left button press and a release,
// with the position in the widget, handed to the widget's own handlers. The X pointer is left alone:
// test programs run side by side on one display and share it.
class UserInput {
public:
  // Handles everything the X server has sent so far. FXApp::runWhileEvents stops at the
  // first event that dispatches nothing (an expose), which leaves the rest queued.
  static void handlePendingEvents(FXApp* app);
  // A left click at (x, y) in window's coordinates; false if window is not created.
  static bool click(FXWindow* window, FXint x, FXint y);
  // A left click in the middle of window.
  static bool click(FXWindow* window);
  // A left click on the item of list at index; false when no visible item is there.
  static bool clickItem(FXList* list, FXint index);
};

#endif
