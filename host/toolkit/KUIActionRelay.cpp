#include "toolkit/KUIActionRelay.h"
#include "toolkit/KUIObserver.h"

KUIActionRelay::KUIActionRelay(FXButton* b, FXObject* t) : button(b), target(t) {}

// The target may delete the dialog, and this relay with it: nothing here is touched after.
long KUIActionRelay::handle(FXObject* sender, FXSelector sel, void* ptr) {
  if (FXSELTYPE(sel) == SEL_COMMAND && sender == button) KUIObserver::tellButtonPressed(button);
  FXObject* to = target;
  return to ? to->tryHandle(sender, sel, ptr) : 0;
}
