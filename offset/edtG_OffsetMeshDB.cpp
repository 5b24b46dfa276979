#include "offset/edtG_OffsetMeshDB.h"
#include "offset/edtG_OffsetChecks.h"
#include "offset/edtG_OffsetDialogSteps.h"
#include "offset/edtG_OffsetEntry.h"
#include "offset/edtG_OffsetMeshForm.h"
#include "offset/edtG_OffsetReply.h"
#include "offset/edtG_WarningWithBackupDB.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIRadioBox.h"
#include "toolkit/KUITextField.h"
#include "toolkit/KUIVerticalAligner.h"

FXDEFMAP(edtG_OffsetMeshDB) edtG_OffsetMeshDBMap[] = {
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_DIRECTION, edtG_OffsetMeshDB::onDirection),
    FXMAPFUNC(SEL_CHANGED, edtG_OffsetMeshDB::ID_INITIAL_OFFSET, edtG_OffsetMeshDB::onInitialOffset),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_INITIAL_OFFSET, edtG_OffsetMeshDB::onInitialOffset),
    FXMAPFUNC(SEL_CHANGED, edtG_OffsetMeshDB::ID_THICKNESS, edtG_OffsetMeshDB::onThickness),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_CREATE_SET, edtG_OffsetMeshDB::onCreateSet),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_LAYER_SETS, edtG_OffsetMeshDB::onLayerSets),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_CREATE_SURFACES, edtG_OffsetMeshDB::onCreateSurfaces),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_SHARE_NODES, edtG_OffsetMeshDB::onShareNodes),
};

FXIMPLEMENT(edtG_OffsetMeshDB, modG_QCDialog, edtG_OffsetMeshDBMap, ARRAYNUMBER(edtG_OffsetMeshDBMap))

const char* const edtG_OffsetMeshDB::PROCEDURE = "edtK_OffsetSolidMesh";

namespace {
const char* const TITLE = "Offset Mesh - Solid Layers";
const char* const THICKNESS_LABEL = "Total thickness:";
const char* const SET_NAME_LABEL = "Set/surface name or prefix:";
const FXuint SEPARATOR_OPTIONS = SEPARATOR_GROOVE | LAYOUT_FILL_X;

using Steps = edtG_OffsetDialogSteps;
}  // namespace

edtG_OffsetMeshDB::edtG_OffsetMeshDB() = default;

edtG_OffsetMeshDB::edtG_OffsetMeshDB(KUIForm* f, bool registerAliases)
    : modG_QCDialog(f, Steps::text(TITLE), Steps::BUTTONS, Steps::OPTIONS, 0, 0, 0, 0),
      form(dynamic_cast<edtG_OffsetMeshForm*>(f)) {
  if (registerAliases) KUIAliasMap::instance()->setPrefix(this, getClassName());
  setPeriodicUpdates(false);  // nothing to update between events: the entries change by events
  buildControls();
  buildOptions();
  warningDialog = new edtG_WarningWithBackupDB(onWarningClosed, this, onWarningClosed, this, this);
  Steps::noUndoNote(this);
  registerNames();
}

// The widgets go with the dialog; the warning dialog is a window of its own.
edtG_OffsetMeshDB::~edtG_OffsetMeshDB() { delete warningDialog; }

void edtG_OffsetMeshDB::buildControls() {
  FXGroupBox* controls = Steps::group(this, "Controls");
  directionFrame = Steps::directionRow(controls, this, ID_DIRECTION, directionBox, directionButtons, swatches);
  KUIVerticalAligner* aligner = Steps::aligner(controls);
  thicknessField = Steps::numberField(aligner, THICKNESS_LABEL, this, ID_THICKNESS, KUITEXTFIELD_REAL);
  thicknessField->setExpressionEvaluation(true);
  layersField = Steps::numberField(aligner, "Number of layers:", nullptr, 0, KUITEXTFIELD_INTEGER);
  initialOffsetField = Steps::initialOffsetField(controls, this, ID_INITIAL_OFFSET);
  constantThicknessButton = buildCheck(controls, "Constant thickness around corners", 0);
}

void edtG_OffsetMeshDB::buildOptions() {
  FXGroupBox* options = Steps::group(this, "Options");
  shareNodesButton = buildCheck(options, "Share nodes with base shell/surface", ID_SHARE_NODES);
  deleteBaseButton = buildCheck(options, "Delete base shell elements", 0);
  new FXHorizontalSeparator(options, SEPARATOR_OPTIONS, 0, 0, 0, 0, 1, 1, 0, 0);
  createSetButton = buildCheck(options, "Create a set for new elements", ID_CREATE_SET);
  layerSetsButton = buildCheck(options, "Separate set for each layer", ID_LAYER_SETS);
  layerSetsButton->setPadLeft(Steps::INDENT);
  createSurfacesButton = buildCheck(options, "Create top and bottom surfaces", ID_CREATE_SURFACES);
  setNameField = Steps::nameField(options, SET_NAME_LABEL);
}

// A check button with the fields' padding, the dialog as target when id is not 0.
FXCheckButton* edtG_OffsetMeshDB::buildCheck(FXComposite* parent, const char* label, FXSelector id) {
  return Steps::checkButton(parent, label, id ? this : nullptr, id, true);
}

void edtG_OffsetMeshDB::registerNames() {
  KUIAliasMap* aliases = KUIAliasMap::instance();
  aliases->setName(thicknessField, "Total thickness");
  aliases->setName(layersField, "Number of layers");
  aliases->setName(initialOffsetField, "Specify initial offset");
  aliases->setName(shareNodesButton, "Share nodes");
  aliases->setName(deleteBaseButton, "Delete base shell elements");
  aliases->setName(constantThicknessButton, "Constant thickness around corners");
  aliases->setName(createSetButton, "Create set btn");
  aliases->setName(layerSetsButton, "Create layer set btn");
  aliases->setName(createSurfacesButton, "Create surfs btn");
  aliases->setName(setNameField, "Setname text");
}

void edtG_OffsetMeshDB::receiveProcedureData(omu_PrimTuple data) {
  Steps::readFlags(data, noDirection, hasSharpEdges);
}

void edtG_OffsetMeshDB::prepareForShow() {
  resetValues();
  resizeToDefault();
}

// A new run: what the last one asked or accepted is gone with it.
void edtG_OffsetMeshDB::resetValues() {
  ++run;
  Steps::takeMessagesDown(this, warningDialog);
  sharpEdgesAccepted = false;
  zeroThicknessAccepted = false;
  directionBox->setCurrentButton(0, FALSE);
  thicknessField->clearValue();
  layersField->setValue(1);
  initialOffsetField->enable();
  initialOffsetField->setCheck(FALSE);
  initialOffsetField->clearValue();
  shareNodesButton->enable();
  shareNodesButton->setCheck(FALSE);
  deleteBaseButton->enable();
  deleteBaseButton->setCheck(FALSE);
  constantThicknessButton->setCheck(FALSE);
  createSetButton->setCheck(FALSE);
  layerSetsButton->setCheck(FALSE);
  layerSetsButton->disable();
  createSurfacesButton->setCheck(FALSE);
  Steps::setEnabled(createSurfacesButton, !noDirection);
  setNameField->setValue(form ? form->defaultSetName().Text() : "");
  setNameField->setLabelText(Steps::text(SET_NAME_LABEL));
  setNameField->disable();
  setTitle(Steps::display(TITLE));
  thicknessField->setLabelText(Steps::text(THICKNESS_LABEL));
  Steps::showDirectionChoice(directionButtons, swatches[1], !noDirection);
  Steps::setEnabled(deleteBaseButton, !noDirection);
  if (noDirection) shareNodesButton->setCheck(TRUE);
}

void edtG_OffsetMeshDB::shownChanged(bool nowShown) {
  modG_QCDialog::shownChanged(nowShown);
  if (!nowShown) Steps::takeMessagesDown(this, warningDialog);
}

long edtG_OffsetMeshDB::onDirection(FXObject*, FXSelector, void*) {
  if (!directionBox->shown()) return 1;
  bool both = directionBox->getCurrentButton() == Steps::BOTH_SIDES;
  Steps::setEnabled(initialOffsetField, !both);
  Steps::setEnabled(shareNodesButton, !both);
  return 1;
}

long edtG_OffsetMeshDB::onInitialOffset(FXObject*, FXSelector, void*) {
  if (initialOffsetField->getCheck())
    Steps::setEnabled(shareNodesButton, !edtG_OffsetChecks::nonZeroOffset(edtG_OffsetEntry::realOf(*initialOffsetField)));
  else
    shareNodesButton->enable();
  onShareNodes(nullptr, 0, nullptr);
  return 1;
}

// Typing a thickness changes nothing; the message stays out of the base dialog's handling.
long edtG_OffsetMeshDB::onThickness(FXObject*, FXSelector, void*) { return 0; }

long edtG_OffsetMeshDB::onCreateSet(FXObject*, FXSelector, void*) {
  if (Steps::checked(createSetButton)) {
    layerSetsButton->enable();
    setNameField->enable();
  } else {
    layerSetsButton->disable();
    if (!Steps::checked(createSurfacesButton)) setNameField->disable();
  }
  return 0;
}

long edtG_OffsetMeshDB::onLayerSets(FXObject*, FXSelector, void*) { return 0; }

long edtG_OffsetMeshDB::onCreateSurfaces(FXObject*, FXSelector, void*) {
  if (Steps::checked(createSurfacesButton))
    setNameField->enable();
  else if (!Steps::checked(createSetButton))
    setNameField->disable();
  return 0;
}

// Shared nodes without a choice of direction leave no room for the surfaces.
long edtG_OffsetMeshDB::onShareNodes(FXObject*, FXSelector, void*) {
  if (Steps::enabledAndChecked(shareNodesButton) && noDirection) {
    createSurfacesButton->disable();
    if (!Steps::checked(createSetButton)) setNameField->disable();
  } else {
    createSurfacesButton->enable();
  }
  return 0;
}

bool edtG_OffsetMeshDB::validateValues() {
  atr_String error = edtG_OffsetChecks::solidValueError(
      edtG_OffsetEntry::realOf(*thicknessField), edtG_OffsetEntry::integerOf(*layersField),
      initialOffsetField->getCheck() == TRUE, edtG_OffsetEntry::realOf(*initialOffsetField));
  return Steps::passes(this, error);
}

bool edtG_OffsetMeshDB::checkName() {
  bool wanted = Steps::checked(createSetButton) || Steps::enabledAndChecked(createSurfacesButton);
  std::string name = setNameField->getText().text();
  atr_String error = edtG_OffsetChecks::nameError(edtG_OffsetChecks::SOLID, wanted, Steps::checked(layerSetsButton),
                                                  name, Steps::nameTakenIn(form));
  return Steps::passes(this, error);
}

// The checks, then at most one note, then the one commit of this run.
long edtG_OffsetMeshDB::okBtnPressed() {
  if (!Steps::isShownDialogOf(form, this)) return 0;
  if (!checkName() || !validateValues()) return 0;
  double t = edtG_OffsetEntry::realOf(*thicknessField).value;
  edtG_OffsetChecks::Note note = edtG_OffsetChecks::solidNote(
      t, createSurfacesButton->isEnabled(), Steps::checked(createSurfacesButton), zeroThicknessAccepted,
      hasSharpEdges, sharpEdgesAccepted, Steps::checked(constantThicknessButton));
  if (note == edtG_OffsetChecks::ZERO_THICKNESS_NOTE) {
    showNote(ZERO_THICKNESS_PENDING, edtG_OffsetChecks::ZERO_THICKNESS_TEXT);
    return 0;
  }
  if (note == edtG_OffsetChecks::SHARP_EDGES_NOTE) {
    form->showSharpEdges();
    showNote(SHARP_EDGES_PENDING, edtG_OffsetChecks::SHARP_EDGES_TEXT);
    return 0;
  }
  return Steps::commit(this, form, warningDialog);
}

void edtG_OffsetMeshDB::showNote(int pending, const char* note) {
  pendingWarning = pending;
  noteRun = run;
  Steps::showNote(warningDialog, note);
}

long edtG_OffsetMeshDB::cancelBtnPressed() { return Steps::cancel(warningDialog, form); }

void edtG_OffsetMeshDB::processUpdates() {}

omu_PrimTuple edtG_OffsetMeshDB::getUserData() {
  edtG_OffsetReply::Widgets w;
  w.noDirection = noDirection;
  w.direction = directionBox->getCurrentButton();
  w.thickness = edtG_OffsetEntry::realOf(*thicknessField).value;
  w.layers = static_cast<int>(edtG_OffsetEntry::integerOf(*layersField).value);
  w.initialOffsetEnabled = initialOffsetField->isEnabled();
  w.initialOffsetChecked = initialOffsetField->getCheck() == TRUE;
  w.initialOffset = edtG_OffsetEntry::realOf(*initialOffsetField).value;
  w.constantThickness = Steps::checked(constantThicknessButton);
  w.shareNodesEnabled = shareNodesButton->isEnabled();
  w.shareNodesChecked = Steps::checked(shareNodesButton);
  w.deleteBaseShown = deleteBaseButton->shown();
  w.deleteBaseChecked = Steps::checked(deleteBaseButton);
  w.createSet = Steps::checked(createSetButton);
  w.layerSets = Steps::checked(layerSetsButton);
  w.createSurfacesEnabled = createSurfacesButton->isEnabled();
  w.createSurfacesChecked = Steps::checked(createSurfacesButton);
  w.name = setNameField->getText().text();
  return edtG_OffsetReply::solid(w);
}

void edtG_OffsetMeshDB::onWarningClosed(void* dialog, unsigned int id) {
  edtG_OffsetMeshDB* self = static_cast<edtG_OffsetMeshDB*>(dialog);
  if (!self) return;
  // Called from the warning dialog's button: nothing may reach the event loop.
  Steps::guardWarningClosed(self, [self, id] { self->warningClosed(id); });
}

// A "Continue" from another run, or for a dialog no longer shown, answers nothing.
void edtG_OffsetMeshDB::warningClosed(unsigned int id) {
  if (id == edtG_WarningWithBackupDB::ID_GO_BACK) return;
  if (noteRun != run || !Steps::isShownDialogOf(form, this)) return;
  if (pendingWarning == SHARP_EDGES_PENDING) sharpEdgesAccepted = true;
  if (pendingWarning == ZERO_THICKNESS_PENDING) zeroThicknessAccepted = true;
  Steps::cancelModesAbove(PROCEDURE);
  okBtnPressed();
}
