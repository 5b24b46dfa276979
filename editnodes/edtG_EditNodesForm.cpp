#include "editnodes/edtG_EditNodesForm.h"
#include "editnodes/edtG_EditNodesDB.h"

#include <new>

// No messages of its own: everything goes to modG_QCStepForm.
FXIMPLEMENT(edtG_EditNodesForm, modG_QCStepForm, nullptr, 0)

edtG_EditNodesForm::edtG_EditNodesForm() = default;

edtG_EditNodesForm::edtG_EditNodesForm(KUIGuiObjectManager* owner) : modG_QCStepForm(owner) {}

// The dialog is one of the form's dialogs, which the toolkit form deletes.
edtG_EditNodesForm::~edtG_EditNodesForm() = default;

void edtG_EditNodesForm::dialogGone(KUIDialog* gone) {
  if (gone == dialog) dialog = nullptr;
  modG_QCStepForm::dialogGone(gone);
}

// Each activation is a new moment, also while the dialog is up: whatever the last one left open
// goes, then the data are loaded (data that keep the state keep the entries too).
KUIDialog* edtG_EditNodesForm::createFirstDialog() {
  savedData = procedureData;
  if (!dialog) dialog = new (std::nothrow) edtG_EditNodesDB(this);
  if (dialog) dialog->takeMessagesDown();
  unpackageUserData(procedureData);
  return dialog;
}

void edtG_EditNodesForm::reshowDialog() { reshow(dialog); }

void edtG_EditNodesForm::unpackageUserData(const omu_PrimTuple& data) {
  if (data.Length() > 0) savedData = data;
  // loadProcedureData() is given no tuple, so savedData must be up to date before this call.
  if (dialog) dialog->loadProcedureData();
}

void edtG_EditNodesForm::packageReply() {
  if (dialog) procedureData = dialog->buildReply();
}

void edtG_EditNodesForm::packageUserData(const char*) { packageReply(); }

void edtG_EditNodesForm::packageUserDataForApply(const char*) { packageReply(); }
