/*
 * Runs a dialog's updates from a FOX timeout that fires once per arming. Each tick re-arms itself
 * only while the dialog is shown and still has periodic updates.
 */
#include "toolkit/KUIUpdateTicker.h"
#include "toolkit/KUIDataDialog.h"

FXDEFMAP(KUIUpdateTicker) KUIUpdateTickerMap[] = {
    FXMAPFUNC(SEL_TIMEOUT, KUIUpdateTicker::ID_TICK, KUIUpdateTicker::onTick),
};

FXIMPLEMENT(KUIUpdateTicker, FXObject, KUIUpdateTickerMap, ARRAYNUMBER(KUIUpdateTickerMap))

KUIUpdateTicker::KUIUpdateTicker(KUIDataDialog* d) : dialog(d) {}

// The application's timeout refers to this object, so it must be removed before the object goes.
KUIUpdateTicker::~KUIUpdateTicker() { stop(); }

FXApp* KUIUpdateTicker::app() const { return FXApp::instance(); }

long KUIUpdateTicker::onTick(FXObject*, FXSelector, void*) {
  // A hidden dialog ends the chain of ticks; start() must be called to resume it.
  if (!dialog || !dialog->shown()) return 1;
  dialog->runUpdates();
  if (dialog->hasPeriodicUpdates()) start();
  return 1;
}

void KUIUpdateTicker::start() {
  if (app()) app()->addTimeout(this, ID_TICK, PERIOD_MS);
}

void KUIUpdateTicker::stop() {
  if (app()) app()->removeTimeout(this, ID_TICK);
}

bool KUIUpdateTicker::armed() const { return app() && app()->hasTimeout(const_cast<KUIUpdateTicker*>(this), ID_TICK); }
