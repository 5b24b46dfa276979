/*
 * Hands procedureData and a reply code to the installed kernel; without one, nothing is sent.
 */
#include "toolkit/KUIProcedureForm.h"
#include "modes/kerC_Kernel.h"

FXIMPLEMENT_ABSTRACT(KUIProcedureForm, KUIForm, nullptr, 0)

void KUIProcedureForm::sendProcedureData(int code) {
  if (kerC_Kernel* kernel = kerC_Kernel::Installed()) kernel->procedureData(*this, code, procedureData);
}
