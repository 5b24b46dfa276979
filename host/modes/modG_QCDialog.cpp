/*
 * Turns a press of an action button into calls of overridable hooks, run behind a guard that makes
 * an exception count as a refusal. The base hooks pass the work to the form: a step form packages
 * its reply and sends it, another form commits or cancels itself. Without a form, OK and Cancel
 * just hide the dialog.
 */
#include "modes/modG_QCDialog.h"
#include "modes/modG_QCStepForm.h"
#include "toolkit/KUIForm.h"
#include "toolkit/KUIMessageDialog.h"

#include <exception>

FXIMPLEMENT(modG_QCDialog, KUIDataDialog, nullptr, 0)

modG_QCDialog::modG_QCDialog(KUIForm* f, const atr_String& title, FXuint buttons, FXuint options, FXint x, FXint y,
                             FXint w, FXint h)
    : KUIDataDialog(f, title, buttons, options, x, y, w, h), form(f) {}

modG_QCDialog::~modG_QCDialog() = default;

modG_QCStepForm* modG_QCDialog::getStepForm() const { return dynamic_cast<modG_QCStepForm*>(form); }

long modG_QCDialog::CheckValid() { return 1; }

long modG_QCDialog::okBtnPressed() {
  if (modG_QCStepForm* step = getStepForm()) {
    // Packaging comes first because the send hands over what procedureData holds at that moment.
    step->packageUserData("");
    step->sendProcedureData(modG_QCStepForm::CODE_COMMIT);
    return 1;
  }
  if (form) return form->commit(this, false) ? 1 : 0;
  hide();
  return 1;
}

long modG_QCDialog::applyBtnPressed() {
  if (modG_QCStepForm* step = getStepForm()) {
    step->packageUserDataForApply("");
    step->sendProcedureData(modG_QCStepForm::CODE_APPLY);
    return 1;
  }
  if (form) return form->commit(this, true) ? 1 : 0;
  return 1;
}

long modG_QCDialog::cancelBtnPressed() {
  if (form)
    form->cancel(this, FXSEL(SEL_COMMAND, ID_ACTION_CANCEL));
  else
    hide();
  return 1;
}

// A hook that throws (a reply the kernel refuses, say) has failed: the user is told, the dialog
// stays as it is, and the press counts as not done.
long modG_QCDialog::runHook(long (modG_QCDialog::*hook)()) {
  try {
    // A call through a member pointer is still virtual, so a derived dialog's override runs.
    return (this->*hook)();
  } catch (const std::exception& e) {
    KUIMessageDialog::report(this, atr_String::Format("The action could not be completed:\n%s", e.what()));
  } catch (...) {
    KUIMessageDialog::report(this, atr_String::Format("The action could not be completed:\n%s", "unknown failure"));
  }
  return 0;
}

void modG_QCDialog::actionPressed(FXuint button) {
  modG_QCStepForm* step = getStepForm();
  switch (button) {
    case BUTTON_OK:
    case BUTTON_YES: {
      // Taken before CheckValid, so a send from either hook counts: 3 before and 4 after leaves
      // the form alone, 3 and 3 deactivates it.
      unsigned long before = step ? step->sentCount() : 0;
      if (!runHook(&modG_QCDialog::CheckValid)) return;
      if (!runHook(&modG_QCDialog::okBtnPressed)) return;
      // A hook that acted without a reply still ends the step.
      if (step && step->sentCount() == before) step->deactivate();
      break;
    }
    case BUTTON_APPLY:
      if (!runHook(&modG_QCDialog::CheckValid)) return;
      runHook(&modG_QCDialog::applyBtnPressed);
      break;
    default:
      // The hook may already have taken the dialog down through the form, hence the question
      // before hiding.
      if (runHook(&modG_QCDialog::cancelBtnPressed) && shown()) hide();
      break;
  }
}
