#ifndef KUIUPDATETICKER_H
#define KUIUPDATETICKER_H

#include <fx.h>

class KUIDataDialog;

// The re-armed timeout that runs a shown data dialog's updates. It is an object of its own,
// the timeout's target, so that the dialog takes no message identifier for it: dialogs
// derived from a data dialog number their messages on from the toolkit dialog's range.
class KUIUpdateTicker : public FXObject {
  FXDECLARE(KUIUpdateTicker)
public:
  enum { ID_TICK = 1 };
  static const FXuint PERIOD_MS = 100;

  explicit KUIUpdateTicker(KUIDataDialog* dialog);
  ~KUIUpdateTicker() override;

  long onTick(FXObject*, FXSelector, void*);

  // Arms the next tick (again), or removes it.
  void start();
  void stop();
  bool armed() const;

protected:
  KUIUpdateTicker() = default;

private:
  KUIUpdateTicker(const KUIUpdateTicker&) = delete;
  KUIUpdateTicker& operator=(const KUIUpdateTicker&) = delete;

  FXApp* app() const;

  KUIDataDialog* dialog = nullptr;
};

#endif
