#ifndef KUIACTIONRECORDER_H
#define KUIACTIONRECORDER_H

#include <fx.h>

#include <functional>

// Tells an observer (a session recorder) what the user does to widgets, one action at a time.
//
// While an observer is set the recorder watches the application (KUIApp::getKUIApp() when the
// observer is set) as one of its KUIObservers. Command widgets are reported as the toolkit
// tells of them: a menu entry or tool button activating a form (ACTIVATE), a push button of a
// dialog (PRESS). Widgets with a state are reported by the change an input reaches them with,
// whatever their target: the application brackets every raw event, and so every press and
// release (mouse button or key), and pressBegins and releaseEnds follow them: a check button
// whose check (TOGGLE, "on" or "off"), a radio button that became checked (CHOOSE), a list
// whose current item (CHOOSE, the item's text) or a text field whose text (TYPE, the whole
// text) changed in between is reported. Anything that synthesizes input for a widget brackets
// it the same way. The host's own widgets report through notify.
//
// Nothing is watched while no observer is set.
class KUIActionRecorder {
public:
  enum Action { ACTIVATE, PRESS, CHOOSE, TOGGLE, TYPE };
  typedef std::function<void(FXWindow* widget, Action what, const FXString& value)> Observer;

  static void setObserver(Observer observer);
  static bool isObserving();

  // A toolkit handler reports an action on widget (ignored when widget is no window).
  static void notify(FXObject* widget, Action what, const FXString& value = FXString::null);

  // A press (mouse button or key) is about to reach window: remembers its state.
  static void pressBegins(FXWindow* window);
  // A release has been handled: reports the widgets whose state changed since their press.
  static void releaseEnds();

  // The same two brackets around one raw event of the event loop: the window that gets it is
  // the event's window for the mouse and the focus widget of its top window for keys.
  static void eventBegins(FXApp* app, const FXRawEvent& event);
  static void eventEnds(const FXRawEvent& event);

  static const char* actionName(Action what);
};

#endif
