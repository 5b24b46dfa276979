#include "toolkit/KUIApp.h"
#include "toolkit/KUIDataDialog.h"
#include "toolkit/KUIObserver.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <exception>

FXIMPLEMENT(KUIApp, FXApp, nullptr, 0)

namespace {
KUIApp* theApp = nullptr;
}

KUIApp::KUIApp(const FXString& name, const FXString& vendor) : FXApp(name, vendor) { theApp = this; }

KUIApp::~KUIApp() {
  for (KUIObserver* o : observers) o->observed = nullptr;
  if (theApp == this) theApp = nullptr;
}

KUIApp* KUIApp::getKUIApp() { return theApp; }

FXComposite* KUIApp::getToolboxArea() {
  if (toolboxArea) return toolboxArea;
  return holder();
}

FXWindow* KUIApp::getDialogOwner() {
  if (mainWindow) return mainWindow;
  return holder();
}

FXMainWindow* KUIApp::holder() {
  if (!toolboxHolder) {
    toolboxHolder = new FXMainWindow(this, "zorhost");
    // Before the application is created (a host may build its toolsets between init and
    // create) the holder is created with every other window by FXApp::create.
    if (getRootWindow() && getRootWindow()->id()) toolboxHolder->create();
  }
  return toolboxHolder;
}

bool KUIApp::dispatchEvent(FXRawEvent& ev) {
  bool handled = false;
  try {
    tellObservers([this, &ev](KUIObserver& o) { o.eventBegins(this, ev); });
    handled = FXApp::dispatchEvent(ev);
    tellObservers([&ev](KUIObserver& o) { o.eventEnds(ev); });
    if (FXWindow* window = findWindowWithId(ev.xany.window)) KUIDataDialog::updateDialogOf(window);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorhost: an event handler failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "zorhost: an event handler failed\n");
  }
  return handled;
}

void KUIApp::addObserver(KUIObserver* observer) {
  if (!observer || observer->observed == this) return;
  if (observer->observed) observer->observed->removeObserver(observer);
  observers.push_back(observer);
  observer->observed = this;
}

void KUIApp::removeObserver(KUIObserver* observer) {
  if (!observer || observer->observed != this) return;
  observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
  observer->observed = nullptr;
}

void KUIApp::tellObservers(const std::function<void(KUIObserver&)>& tell) {
  if (observers.empty()) return;
  // An observer may leave, or be deleted, while another is told: only those still here hear.
  const std::vector<KUIObserver*> now = observers;
  for (KUIObserver* o : now)
    if (std::find(observers.begin(), observers.end(), o) != observers.end()) tell(*o);
}

void KUIApp::settle() {
  drainEvents();
  KUIDataDialog::updateShownDialogs();
  forceRefresh();
  layoutShownWindows();
  drainEvents();
}

// runWhileEvents stops at the first event that dispatches nothing (an expose) and leaves the
// rest queued; go on until the X server has nothing more for us.
void KUIApp::drainEvents() {
  Display* display = (Display*)getDisplay();
  if (display) XSync(display, False);
  for (int guard = 0; guard < 100000 && display && XPending(display) > 0; ++guard) runOneEvent(false);
  runWhileEvents();
  repaint();
}

// The layout FOX does when it is idle, done now: a switcher shows its new page, a dialog its
// new size, before whoever settled looks at them.
void KUIApp::layoutShownWindows() {
  for (FXWindow* w = getRootWindow()->getFirst(); w; w = w->getNext())
    if (w->shown()) w->layout();
}
