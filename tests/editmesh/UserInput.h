#ifndef USERINPUT_H
#define USERINPUT_H

#include <fx.h>

// Mouse clicks as a user makes them: button press and release events are sent to the
// widget's X window through the X server and come back through the application's event
// loop (KUIApp::dispatchEvent), so FOX's own handlers and the toolkit's updates run.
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
