/*
 * Keeps a tip number and at most one dialog in step: a new number goes straight to a dialog that
 * exists, or waits until createFirstDialog() makes one with it.
 */
#include "elemtip/edtG_CreateElemTipForm.h"
#include "elemtip/edtG_CreateElemTipDB.h"

FXIMPLEMENT(edtG_CreateElemTipForm, KUIForm, nullptr, 0)

edtG_CreateElemTipForm::edtG_CreateElemTipForm(KUIGuiObjectManager* owner) : KUIForm(owner) {}

void edtG_CreateElemTipForm::setTipNumber(int n) {
  tipNumber = n;
  if (tipDialog) tipDialog->setTip(n);
}

// Whoever deletes the dialog, the next number waits for the next show.
void edtG_CreateElemTipForm::dialogGone(KUIDialog* dialog) {
  if (dialog == tipDialog) tipDialog = nullptr;
  KUIForm::dialogGone(dialog);
}

KUIDialog* edtG_CreateElemTipForm::createFirstDialog() {
  if (tipDialog) {
    // Sets the remembered number again, so the kept dialog is returned with the current picture.
    tipDialog->setTip(tipNumber);
    return tipDialog;
  }
  tipDialog = new edtG_CreateElemTipDB(this, tipNumber);
  return tipDialog;
}
