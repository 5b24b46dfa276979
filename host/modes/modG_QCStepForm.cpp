/*
 * Sends a step form's replies and its cancel to the installed kernel; without a kernel, only the
 * form's own state changes.
 */
#include "modes/modG_QCStepForm.h"
#include "modes/kerC_Kernel.h"

FXIMPLEMENT_ABSTRACT(modG_QCStepForm, KUIProcedureForm, nullptr, 0)

modG_QCStepForm::modG_QCStepForm(KUIGuiObjectManager* owner) : KUIProcedureForm(owner) {}

modG_QCStepForm::~modG_QCStepForm() = default;

KUIDialog* modG_QCStepForm::getNextDialog(KUIDialog* previous) { return KUIProcedureForm::getNextDialog(previous); }

void modG_QCStepForm::packageUserData(const char*) {}

void modG_QCStepForm::packageUserDataForApply(const char* name) { packageUserData(name); }

void modG_QCStepForm::sendProcedureData(unsigned int code) {
  // Counted even when no kernel is installed, because sentCount tells that a hook sent, not that
  // anyone received it.
  ++sends;
  // Down first: the procedure may show the form again while it takes the reply.
  if (code == CODE_COMMIT && isActive()) deactivate();
  if (kerC_Kernel* kernel = kerC_Kernel::Installed())
    kernel->procedureData(*this, static_cast<int>(code), procedureData);
}

long modG_QCStepForm::cancel(FXObject*, FXSelector) {
  // The dialog is down before the kernel hears of the cancel, the same order as for a commit.
  deactivate();
  if (kerC_Kernel* kernel = kerC_Kernel::Installed()) kernel->procedureCancelled(*this);
  return 1;
}
