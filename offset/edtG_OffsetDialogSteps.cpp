#include "offset/edtG_OffsetDialogSteps.h"
#include "offset/edtG_OffsetFlags.h"
#include "offset/edtG_OffsetMeshForm.h"
#include "offset/edtG_WarningWithBackupDB.h"

#include "toolkit/KUIMessageDialog.h"

#include <exception>

void edtG_OffsetDialogSteps::readFlags(const omu_PrimTuple& data, bool& noDirection, bool& hasSharpEdges) {
  if (data.Length() == 0) return;
  edtG_OffsetFlags flags;
  std::string why;
  if (!edtG_OffsetFlags::read(data, flags, why)) return;
  noDirection = flags.noDirection;
  hasSharpEdges = flags.hasSharpEdges;
}

bool edtG_OffsetDialogSteps::passes(FXWindow* owner, const atr_String& error) {
  if (error.IsEmpty()) return true;
  KUIMessageDialog::error(owner, error, nullptr, 0);
  return false;
}

std::function<bool(const std::string&)> edtG_OffsetDialogSteps::nameTakenIn(edtG_OffsetMeshForm* form) {
  return [form](const std::string& n) { return form && form->setNameExists(atr_String::Format("%s", n.c_str())); };
}

void edtG_OffsetDialogSteps::showNote(edtG_WarningWithBackupDB* warning, const char* text) {
  warning->create();
  warning->showMessage(atr_String::Format("%s", text));
}

long edtG_OffsetDialogSteps::commit(edtG_OffsetMeshForm* form) {
  form->packageUserData("");
  form->sendProcedureData(modG_QCStepForm::CODE_COMMIT);
  return 1;
}

long edtG_OffsetDialogSteps::cancel(edtG_WarningWithBackupDB* warning, edtG_OffsetMeshForm* form) {
  warning->hide();
  if (form) form->cancel(nullptr, 0);
  return 1;
}

void edtG_OffsetDialogSteps::guardWarningClosed(FXWindow* owner, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    KUIMessageDialog::error(owner, atr_String::Format("The offset values could not be sent: %s", e.what()), nullptr,
                            0);
  } catch (...) {
    KUIMessageDialog::error(owner, atr_String::Format("%s", "The offset values could not be sent."), nullptr, 0);
  }
}
