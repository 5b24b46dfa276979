/*
 * Finds out what an input did by comparing a widget's state at the press with its state after the
 * release. The listener passes the application's callbacks to the static functions: eventBegins
 * finds the target and pressBegins stores a snapshot of it, then eventEnds leads through
 * releaseEnds and report to notify, which calls the observer. Activations and button presses go
 * straight to notify, with no snapshot. The observer, the listener and the snapshot list are
 * single objects shared by all callers, and setObserver has to install an observer before anything
 * is stored or reported.
 */
#include "automation/KUIActionRecorder.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIObserver.h"

#include <X11/Xlib.h>

#include <set>
#include <utility>
#include <vector>

namespace {
KUIActionRecorder::Observer& observer() {
  static KUIActionRecorder::Observer fn;
  return fn;
}

// The recorder's ears in the application: what the toolkit tells, turned into actions.
class ToolkitListener : public KUIObserver {
public:
  void eventBegins(FXApp* app, const FXRawEvent& event) override { KUIActionRecorder::eventBegins(app, event); }
  void eventEnds(const FXRawEvent& event) override { KUIActionRecorder::eventEnds(event); }
  void formActivated(FXWindow* sender) override { KUIActionRecorder::notify(sender, KUIActionRecorder::ACTIVATE); }
  void buttonPressed(FXWindow* button) override { KUIActionRecorder::notify(button, KUIActionRecorder::PRESS); }
};

ToolkitListener& listener() {
  static ToolkitListener ears;
  return ears;
}

// What a press found in a widget with a state.
struct Watched {
  // May dangle by the time of the release, so releaseEnds looks the address up among the live
  // windows before it is dereferenced.
  FXWindow* widget;
  FXint check;      // check and radio buttons
  FXint current;    // lists
  FXString text;    // text fields
};

std::vector<Watched>& watched() {
  static std::vector<Watched> list;
  return list;
}

// The kinds accepted here are the ones stateOf reads and report compares; a new kind has to be
// added in all three.
bool hasState(FXWindow* w) {
  return dynamic_cast<FXCheckButton*>(w) || dynamic_cast<FXRadioButton*>(w) || dynamic_cast<FXList*>(w) ||
         dynamic_cast<FXTextField*>(w);
}

Watched stateOf(FXWindow* w) {
  Watched s{w, 0, -1, FXString::null};
  if (auto* check = dynamic_cast<FXCheckButton*>(w)) s.check = check->getCheck();
  if (auto* radio = dynamic_cast<FXRadioButton*>(w)) s.check = radio->getCheck();
  if (auto* list = dynamic_cast<FXList*>(w)) s.current = list->getCurrentItem();
  if (auto* field = dynamic_cast<FXTextField*>(w)) s.text = field->getText();
  return s;
}

// Takes in w, its later siblings and all their descendants.
void collect(FXWindow* w, std::set<FXWindow*>& out) {
  for (; w; w = w->getNext()) {
    out.insert(w);
    collect(w->getFirst(), out);
  }
}

void report(const Watched& before) {
  FXWindow* w = before.widget;
  Watched now = stateOf(w);
  if (auto* check = dynamic_cast<FXCheckButton*>(w)) {
    // Any check value other than TRUE, MAYBE included, is reported as "off".
    if (now.check != before.check)
      KUIActionRecorder::notify(w, KUIActionRecorder::TOGGLE, check->getCheck() == TRUE ? "on" : "off");
  } else if (dynamic_cast<FXRadioButton*>(w)) {
    if (now.check == TRUE && before.check != TRUE) KUIActionRecorder::notify(w, KUIActionRecorder::CHOOSE);
  } else if (auto* list = dynamic_cast<FXList*>(w)) {
    // A list that lost its current item has index -1 and no text to report.
    if (now.current != before.current && now.current >= 0)
      KUIActionRecorder::notify(w, KUIActionRecorder::CHOOSE, list->getItemText(now.current));
  } else if (dynamic_cast<FXTextField*>(w)) {
    if (now.text != before.text) KUIActionRecorder::notify(w, KUIActionRecorder::TYPE, now.text);
  }
}
}

void KUIActionRecorder::setObserver(Observer fn) {
  observer() = std::move(fn);
  // Snapshots taken for the previous observer are dropped, so a press begun before the switch is
  // not reported to the new one.
  watched().clear();
  KUIApp* app = KUIApp::getKUIApp();
  if (observer() && app) {
    app->addObserver(&listener());
  } else if (KUIApp* watching = listener().getObserved()) {
    watching->removeObserver(&listener());
  }
}

bool KUIActionRecorder::isObserving() { return static_cast<bool>(observer()); }

void KUIActionRecorder::notify(FXObject* widget, Action what, const FXString& value) {
  FXWindow* window = dynamic_cast<FXWindow*>(widget);
  if (window && observer()) observer()(window, what, value);
}

void KUIActionRecorder::pressBegins(FXWindow* window) {
  if (!observer() || !window || !hasState(window)) return;
  // If a field holds "a" at a mouse press and a key makes it "ab" before the release, the
  // comparison still starts from "a".
  for (const Watched& w : watched())
    if (w.widget == window) return;  // the state before the first of overlapping presses counts
  watched().push_back(stateOf(window));
}

void KUIActionRecorder::releaseEnds() {
  if (watched().empty()) return;
  std::vector<Watched> pending;
  // The shared list is emptied before any report, so a press that an observer's callback sets off
  // adds to a fresh list and leaves this loop undisturbed.
  pending.swap(watched());
  if (!observer()) return;
  // A release may have closed a dialog: only widgets that still exist are looked at.
  std::set<FXWindow*> live;
  if (FXApp* app = FXApp::instance()) collect(app->getRootWindow(), live);
  for (const Watched& w : pending)
    if (live.count(w.widget)) report(w);
}

void KUIActionRecorder::eventBegins(FXApp* app, const FXRawEvent& event) {
  if (!observer() || !app) return;
  if (event.type == ButtonPress) {
    pressBegins(app->findWindowWithId(event.xbutton.window));
  } else if (event.type == KeyPress) {
    FXWindow* w = app->findWindowWithId(event.xkey.window);
    // From the top window the focus chain is followed down to the innermost widget, since the
    // window named in the key event need not be the one that handles the key.
    if (w) w = w->getShell();
    while (w && w->getFocus()) w = w->getFocus();
    pressBegins(w);
  }
}

void KUIActionRecorder::eventEnds(const FXRawEvent& event) {
  if (event.type == ButtonRelease || event.type == KeyRelease) releaseEnds();
}

const char* KUIActionRecorder::actionName(Action what) {
  switch (what) {
    case ACTIVATE: return "activate";
    case PRESS: return "press";
    case CHOOSE: return "choose";
    case TOGGLE: return "toggle";
    case TYPE: return "type";
  }
  return "";
}
