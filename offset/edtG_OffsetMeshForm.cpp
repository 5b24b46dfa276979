/*
 * Passes data between the offset procedure and one of two dialogs, each made on first use and then
 * kept. An activation reads the flags, selects the dialog, hands it the data and prepares it;
 * later data go to the same dialog. On commit, sendValues puts the checked values in procedureData
 * and undoes this if the send throws, using the counter handed to tell whether the procedure spoke
 * meanwhile.
 */
#include "offset/edtG_OffsetMeshForm.h"
#include "offset/edtG_OffsetFlags.h"
#include "offset/edtG_OffsetMeshDB.h"
#include "offset/edtG_OffsetSetNames.h"
#include "offset/edtG_OffsetShellMeshDB.h"

#include "regions/rgnG_RegionToolsetGui.h"
#include "regions/rgnG_RegionUtils.h"
#include "toolkit/KUIMessageDialog.h"

#include <exception>
#include <string>

// No messages of its own: everything goes to the step form.
FXIMPLEMENT(edtG_OffsetMeshForm, modG_QCStepForm, nullptr, 0)

namespace {
edtG_OffsetSetNames::Lookup inList(const rgnG_NameList& list) {
  // The lookup holds a reference to the list, so it must not outlive it; both callers use it up
  // within a single expression.
  return [&list](const cow_String& name) {
    cow_String found;
    return rgnG_RegionUtils::ListFind(list, name, found);
  };
}
}  // namespace

edtG_OffsetMeshForm::edtG_OffsetMeshForm() = default;

edtG_OffsetMeshForm::edtG_OffsetMeshForm(KUIGuiObjectManager* owner) : modG_QCStepForm(owner), savedData('(') {}

// The dialogs are in the toolkit's list of the form's dialogs, which deletes them.
edtG_OffsetMeshForm::~edtG_OffsetMeshForm() { destroyDialogs(); }

bool edtG_OffsetMeshForm::keepsClosedDialogs() const { return true; }

// Whoever deletes a dialog, the next activation of its kind makes a new one.
void edtG_OffsetMeshForm::dialogGone(KUIDialog* dialog) {
  // The pointer is only compared, never followed. Left set, it would dangle and createFirstDialog
  // would not make a new dialog.
  if (dialog == solidDialog) solidDialog = nullptr;
  if (dialog == shellDialog) shellDialog = nullptr;
  modG_QCStepForm::dialogGone(dialog);
}

KUIDialog* edtG_OffsetMeshForm::createFirstDialog() {
  // Counted even if the data prove unreadable, so a send still under way does not restore its
  // older data over this activation.
  ++handed;
  savedData = procedureData;
  edtG_OffsetFlags flags;
  std::string why;
  if (!edtG_OffsetFlags::read(savedData, flags, why)) {
    reportUnreadable(nullptr, "The offset procedure sent data that cannot be read; it is cancelled.", why);
    cancel(nullptr, 0);
    return nullptr;
  }
  solidLayers = flags.solid;
  if (solidLayers && !solidDialog) solidDialog = new edtG_OffsetMeshDB(this, true);
  if (!solidLayers && !shellDialog) shellDialog = new edtG_OffsetShellMeshDB(this, true);
  // solidLayers and the dialog must be in place by now, or the data would reach no dialog.
  // prepareForShow comes after, because the reset depends on the flags just received.
  unpackageUserData(procedureData);
  edtG_OffsetLayersDB* dialog = selectedDialog();
  dialog->prepareForShow();
  return dialog;
}

void edtG_OffsetMeshForm::unpackageUserData(const omu_PrimTuple& data) {
  if (data.Length() == 0) return;
  edtG_OffsetFlags flags;
  std::string why;
  if (!edtG_OffsetFlags::read(data, flags, why)) {
    reportUnreadable(shownDialog(), "The offset procedure sent data that cannot be read; nothing is changed.", why);
    return;
  }
  // Counted only once the data are read: an empty or unreadable tuple must not stop sendValues
  // from restoring.
  ++handed;
  savedData = data;
  if (edtG_OffsetLayersDB* dialog = selectedDialog()) dialog->receiveProcedureData(data);
}

void edtG_OffsetMeshForm::packageUserData(const char*) {
  if (edtG_OffsetLayersDB* dialog = selectedDialog()) procedureData = dialog->getUserData();
}

edtG_OffsetLayersDB* edtG_OffsetMeshForm::selectedDialog() const {
  if (solidLayers) return solidDialog;
  return shellDialog;
}

void edtG_OffsetMeshForm::sendValues(const omu_PrimTuple& values) {
  // Taken before the send, since the commit hides the dialog and shownDialog would then give null.
  KUIDialog* dialog = shownDialog();
  const omu_PrimTuple data = procedureData;
  const unsigned long handedBefore = handed;
  procedureData = values;
  try {
    sendProcedureData(CODE_COMMIT);
  } catch (...) {
    // If handed was 4 before the send and new flags make it 5, procedureData already holds newer
    // data and is left alone.
    if (handed == handedBefore) {
      procedureData = data;
      // The comparison with selectedDialog comes before shown() is called: dialogGone clears the
      // member when a dialog is deleted, so a stale pointer fails the test.
      if (dialog && dialog == selectedDialog() && !dialog->shown()) reshow(dialog);
    }
    throw;
  }
}

atr_String edtG_OffsetMeshForm::defaultSetName() {
  const rgnG_RegionToolsetGui& regions = omi_Singleton<rgnG_RegionToolsetGui>::Instance();
  std::string name = edtG_OffsetSetNames::defaultName(inList(regions.GetSetNames()), inList(regions.GetSurfaceNames()));
  return atr_String::Format("%s", name.c_str());
}

bool edtG_OffsetMeshForm::setNameExists(const atr_String& name) {
  const rgnG_RegionToolsetGui& regions = omi_Singleton<rgnG_RegionToolsetGui>::Instance();
  return edtG_OffsetSetNames::nameExists(name.Str(), inList(regions.GetSetNames()), inList(regions.GetSurfaceNames()));
}

void edtG_OffsetMeshForm::showSharpEdges() {
  // The request replaces the flags in procedureData; savedData still holds the last ones received.
  omu_PrimTuple request('(', 1);
  request.Put(SHARP_EDGE_REQUEST);
  procedureData = request;
  sendProcedureData(CODE_APPLY);
}

KUIDialog* edtG_OffsetMeshForm::shownDialog() const {
  // Closed dialogs are kept, so the current one may be hidden.
  KUIDialog* dialog = currentDialog();
  return dialog && dialog->shown() ? dialog : nullptr;
}

void edtG_OffsetMeshForm::reportUnreadable(FXWindow* owner, const char* what, const std::string& why) {
  KUIMessageDialog::error(owner, atr_String::Format("%s\n%s", what, why.c_str()), nullptr, 0);
}
