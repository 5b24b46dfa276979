#ifndef KUIOBSERVER_H
#define KUIOBSERVER_H

#include <fx.h>

class KUIApp;
class KUIDialog;
class KUIMessageDialog;

// One who watches the GUI without taking part in it: a session recorder, a traffic log, a
// test. It is added to the application object (KUIApp::addObserver), which tells it, as they
// happen:
//   eventBegins, eventEnds  around every X event the application dispatches;
//   formActivated           a menu entry or tool button (the widget) activated a form;
//   buttonPressed           a push button of a dialog was pressed: an action button (also
//                           when Escape or the close box presses it), or a button of the
//                           dialog's own whose handler says so (tellButtonPressed);
//   dialogShown             a dialog came up; a message dialog and a warning say what they
//                           tell the user (KUIDialog::getMessageText);
//   messageAnswered         the user answered a message dialog (its answer is set).
// Every hook does nothing here. An observer that is deleted leaves its application.
class KUIObserver {
public:
  KUIObserver() = default;
  virtual ~KUIObserver();

  virtual void eventBegins(FXApp* app, const FXRawEvent& event);
  virtual void eventEnds(const FXRawEvent& event);
  virtual void formActivated(FXWindow* sender);
  virtual void buttonPressed(FXWindow* button);
  virtual void dialogShown(KUIDialog& dialog);
  virtual void messageAnswered(KUIMessageDialog& dialog);

  // The application this observer watches, or null.
  KUIApp* getObserved() const { return observed; }

  // The toolkit's side: each tells the observers of the application (none while there is no
  // KUIApp) in the order they were added. A sender or button that is no window is not told.
  static void tellFormActivated(FXObject* sender);
  static void tellButtonPressed(FXObject* button);
  static void tellDialogShown(KUIDialog& dialog);
  static void tellMessageAnswered(KUIMessageDialog& dialog);

private:
  KUIObserver(const KUIObserver&) = delete;
  KUIObserver& operator=(const KUIObserver&) = delete;

  friend class KUIApp;
  KUIApp* observed = nullptr;
};

#endif
