/*
 * Keeps the current application in a file-wide pointer, supplies parent windows and wraps event
 * dispatch with recording and dialog updates. Until a main window or toolbox area is set, requests
 * for either share one holder window, made on first use.
 */
#include "KUIApp.h"
#include "KUIActionRecorder.h"
#include "KUIDataDialog.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <exception>

FXIMPLEMENT(KUIApp, FXApp, nullptr, 0)

namespace {
KUIApp* theApp = nullptr;
}

KUIApp::KUIApp(const FXString& name, const FXString& vendor) : FXApp(name, vendor) { theApp = this; }

KUIApp::~KUIApp() {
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
    // A FOX window can only be created once the application is initialized; earlier, it is left
    // uncreated.
    if (isInitialized()) toolboxHolder->create();
  }
  return toolboxHolder;
}

bool KUIApp::dispatchEvent(FXRawEvent& ev) {
  bool handled = false;
  try {
    KUIActionRecorder::eventBegins(this, ev);
    handled = FXApp::dispatchEvent(ev);
    KUIActionRecorder::eventEnds(ev);
    // Looked up by id after dispatch, because the handler may have destroyed the window.
    if (FXWindow* window = findWindowWithId(ev.xany.window)) KUIDataDialog::updateDialogOf(window);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorhost: an event handler failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "zorhost: an event handler failed\n");
  }
  return handled;
}

void KUIApp::settle() {
  drainEvents();
  KUIDataDialog::updateShownDialogs();
  forceRefresh();
  drainEvents();
}

// runWhileEvents returns early on some events (repaints); go on until the queue is empty.
void KUIApp::drainEvents() {
  // The cap of 1000 rounds ends the loop even if handlers keep queueing events.
  for (int round = 0; round < 1000 && peekEvent(); ++round) runWhileEvents();
  repaint();
}
