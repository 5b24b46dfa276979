#include "UserInput.h"

#include <X11/Xlib.h>

namespace {

void send(FXWindow* window, int type, FXint x, FXint y, unsigned int state) {
  Display* display = (Display*)window->getApp()->getDisplay();
  FXint rootX = 0, rootY = 0;
  window->translateCoordinatesTo(rootX, rootY, window->getApp()->getRootWindow(), x, y);
  XEvent event{};
  event.xbutton.type = type;
  event.xbutton.display = display;
  event.xbutton.window = (Window)window->id();
  event.xbutton.root = DefaultRootWindow(display);
  event.xbutton.subwindow = None;
  event.xbutton.time = CurrentTime;
  event.xbutton.x = x;
  event.xbutton.y = y;
  event.xbutton.x_root = rootX;
  event.xbutton.y_root = rootY;
  event.xbutton.state = state;
  event.xbutton.button = Button1;
  event.xbutton.same_screen = True;
  XSendEvent(display, event.xbutton.window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
}
}  // namespace

void UserInput::handlePendingEvents(FXApp* app) {
  Display* display = (Display*)app->getDisplay();
  XSync(display, False);
  for (int guard = 0; guard < 100000 && XPending(display) > 0; ++guard) app->runOneEvent(false);
  app->runWhileEvents();
}

bool UserInput::click(FXWindow* window, FXint x, FXint y) {
  if (!window || !window->id()) return false;
  FXApp* app = window->getApp();
  // The pointer goes there first, as a user's would: FOX follows it with enter and leave events.
  XWarpPointer((Display*)app->getDisplay(), None, (Window)window->id(), 0, 0, 0, 0, x, y);
  handlePendingEvents(app);
  send(window, ButtonPress, x, y, 0);
  handlePendingEvents(app);
  send(window, ButtonRelease, x, y, Button1Mask);
  handlePendingEvents(app);
  return true;
}

bool UserInput::click(FXWindow* window) {
  if (!window) return false;
  return click(window, window->getWidth() / 2, window->getHeight() / 2);
}

bool UserInput::clickItem(FXList* list, FXint index) {
  if (!list || index < 0 || index >= list->getNumItems()) return false;
  const FXint x = 4;
  for (FXint y = 0; y < list->getHeight(); ++y)
    if (list->getItemAt(x, y) == index) return click(list, x, y + list->getItemHeight(index) / 2);
  return false;
}
