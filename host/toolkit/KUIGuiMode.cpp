/*
 * Keeps the list of data dialogs working for a mode and cuts the ties from whichever side goes
 * first.
 */
#include "toolkit/KUIGuiMode.h"
#include "toolkit/KUIDataDialog.h"
#include "toolkit/KUIMessageDialog.h"

#include <algorithm>

FXIMPLEMENT_ABSTRACT(KUIGuiMode, FXObject, nullptr, 0)

KUIGuiMode::KUIGuiMode() = default;

KUIGuiMode::~KUIGuiMode() {
  // An open message box may still hold this mode as its reply target.
  KUIMessageDialog::forgetTarget(this);
  for (KUIDataDialog* d : workers) d->modeGone();
}

void KUIGuiMode::dialogMade(KUIDataDialog* dialog) {
  if (dialog) workers.push_back(dialog);
}

void KUIGuiMode::dialogDeleted(KUIDataDialog* dialog) {
  workers.erase(std::remove(workers.begin(), workers.end(), dialog), workers.end());
  dialogGone(dialog);
}

void KUIGuiMode::dialogGone(KUIDialog*) {}
