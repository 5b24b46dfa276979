/*
 * Makes a left click by filling one FXEvent and passing it to the widget's handle three times,
 * with the type changed between calls. The centre click and the list row click both end in the
 * coordinate overload. The event pump is separate and empties the X queue.
 */
#include "UserInput.h"

#include <X11/Xlib.h>

void UserInput::handlePendingEvents(FXApp* app) {
  Display* display = (Display*)app->getDisplay();
  // Waits until the server has processed all requests, so the events they cause are already queued
  // for XPending; False keeps those events.
  XSync(display, False);
  for (int guard = 0; guard < 100000 && XPending(display) > 0; ++guard) app->runOneEvent(false);
  app->runWhileEvents();
}

bool UserInput::click(FXWindow* window, FXint x, FXint y) {
  if (!window || !window->id()) return false;
  FXEvent event{};
  event.win_x = event.last_x = event.click_x = x;
  event.win_y = event.last_y = event.click_y = y;
  window->translateCoordinatesTo(event.root_x, event.root_y, window->getApp()->getRootWindow(), x, y);
  event.rootclick_x = event.root_x;
  event.rootclick_y = event.root_y;
  event.code = event.click_button = LEFTBUTTON;
  event.click_count = 1;
  // The pointer arrives first: menu entries, for one, act only on a release after an enter.
  event.type = SEL_ENTER;
  window->handle(window, FXSEL(SEL_ENTER, 0), &event);
  event.type = SEL_LEFTBUTTONPRESS;
  window->handle(window, FXSEL(SEL_LEFTBUTTONPRESS, 0), &event);
  event.type = SEL_LEFTBUTTONRELEASE;
  // X reports the button state from before the event, so a release still carries the left button.
  event.state = LEFTBUTTONMASK;
  window->handle(window, FXSEL(SEL_LEFTBUTTONRELEASE, 0), &event);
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
