#include "toolkit/KUIObserver.h"
#include "toolkit/KUIApp.h"

KUIObserver::~KUIObserver() {
  if (observed) observed->removeObserver(this);
}

void KUIObserver::eventBegins(FXApp*, const FXRawEvent&) {}
void KUIObserver::eventEnds(const FXRawEvent&) {}
void KUIObserver::formActivated(FXWindow*) {}
void KUIObserver::buttonPressed(FXWindow*) {}
void KUIObserver::dialogShown(KUIDialog&) {}
void KUIObserver::messageAnswered(KUIMessageDialog&) {}

void KUIObserver::tellFormActivated(FXObject* sender) {
  FXWindow* window = dynamic_cast<FXWindow*>(sender);
  KUIApp* app = KUIApp::getKUIApp();
  if (window && app) app->tellObservers([window](KUIObserver& o) { o.formActivated(window); });
}

void KUIObserver::tellButtonPressed(FXObject* button) {
  FXWindow* window = dynamic_cast<FXWindow*>(button);
  KUIApp* app = KUIApp::getKUIApp();
  if (window && app) app->tellObservers([window](KUIObserver& o) { o.buttonPressed(window); });
}

void KUIObserver::tellDialogShown(KUIDialog& dialog) {
  if (KUIApp* app = KUIApp::getKUIApp()) app->tellObservers([&dialog](KUIObserver& o) { o.dialogShown(dialog); });
}

void KUIObserver::tellMessageAnswered(KUIMessageDialog& dialog) {
  if (KUIApp* app = KUIApp::getKUIApp()) app->tellObservers([&dialog](KUIObserver& o) { o.messageAnswered(dialog); });
}
