#ifndef KUIACTIONRELAY_H
#define KUIACTIONRELAY_H

#include <fx.h>

// Stands between an action button that a dialog appends (KUIDialog::appendActionButton) and
// the target the button was given: it tells the application's observers of each press
// (KUIObserver::buttonPressed), then hands every message on to that target as the button sent
// it, the button as the sender. The dialog owns the relays of its buttons.
class KUIActionRelay : public FXObject {
public:
  KUIActionRelay(FXButton* button, FXObject* target);

  long handle(FXObject* sender, FXSelector sel, void* ptr) override;

  FXButton* getButton() const { return button; }
  FXObject* getTarget() const { return target; }

private:
  KUIActionRelay(const KUIActionRelay&) = delete;
  KUIActionRelay& operator=(const KUIActionRelay&) = delete;

  FXButton* button;
  FXObject* target;
};

#endif
