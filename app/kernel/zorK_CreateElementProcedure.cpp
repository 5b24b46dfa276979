/*
 * Activates a tip form named after the kernel's element shape on start and deactivates it on
 * cancel.
 */
#include "zorK_CreateElementProcedure.h"
#include "zorK_Kernel.h"

std::string zorK_CreateElementProcedure::tipFormName(int shape) {
  return "edtG_CreateElemTipForm" + std::to_string(shape);
}

void zorK_CreateElementProcedure::start(zorK_Kernel& kernel) {
  // Kept so cancelled closes this form even if the shape changes meanwhile.
  tipForm = tipFormName(kernel.elementShape());
  kernel.activateForm(tipForm);
}

void zorK_CreateElementProcedure::cancelled(zorK_Kernel& kernel) {
  if (!tipForm.empty()) kernel.deactivateForm(tipForm);
}

bool zorK_CreateElementProcedure::ownsForm(const KUIForm& form) const { return isForm(form, tipForm); }
