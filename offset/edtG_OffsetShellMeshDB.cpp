#include "offset/edtG_OffsetShellMeshDB.h"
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

#include <exception>
#include <string>

FXDEFMAP(edtG_OffsetShellMeshDB) edtG_OffsetShellMeshDBMap[] = {
    FXMAPFUNC(SEL_CHANGED, edtG_OffsetShellMeshDB::ID_INITIAL_OFFSET, edtG_OffsetShellMeshDB::onInitialOffset),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetShellMeshDB::ID_INITIAL_OFFSET, edtG_OffsetShellMeshDB::onInitialOffset),
    FXMAPFUNC(SEL_CHANGED, edtG_OffsetShellMeshDB::ID_THICKNESS, edtG_OffsetShellMeshDB::onThickness),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetShellMeshDB::ID_DIRECTION, edtG_OffsetShellMeshDB::onDirection),
    FXMAPFUNC(SEL_CHANGED, edtG_OffsetShellMeshDB::ID_LAYERS, edtG_OffsetShellMeshDB::onLayers),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetShellMeshDB::ID_SAVE_SET, edtG_OffsetShellMeshDB::onSaveSet),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetShellMeshDB::ID_LAYER_SETS, edtG_OffsetShellMeshDB::onLayerSets),
};

FXIMPLEMENT(edtG_OffsetShellMeshDB, modG_QCDialog, edtG_OffsetShellMeshDBMap, ARRAYNUMBER(edtG_OffsetShellMeshDBMap))

const char* const edtG_OffsetShellMeshDB::PROCEDURE = "edtK_OffsetShellMesh";

namespace {
const char* const TITLE = "Offset Mesh - Shell Layers";
const char* const DISTANCE_LABEL = "Distance between layers:";
const char* const SET_NAME_LABEL = "Set name:";
const char* const SET_PREFIX_LABEL = "Set name prefix:";

using Steps = edtG_OffsetDialogSteps;
}  // namespace

edtG_OffsetShellMeshDB::edtG_OffsetShellMeshDB() = default;

edtG_OffsetShellMeshDB::edtG_OffsetShellMeshDB(KUIForm* f, bool registerAliases)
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
edtG_OffsetShellMeshDB::~edtG_OffsetShellMeshDB() { delete warningDialog; }

void edtG_OffsetShellMeshDB::buildControls() {
  FXGroupBox* controls = Steps::group(this, "Controls");
  directionFrame = Steps::directionRow(controls, this, ID_DIRECTION, directionBox, directionButtons, swatches);
  KUIVerticalAligner* aligner = Steps::aligner(controls);
  layersField = Steps::numberField(aligner, "Number of layers:", this, ID_LAYERS, KUITEXTFIELD_INTEGER);
  thicknessField = Steps::numberField(aligner, "Total thickness:", this, ID_THICKNESS, KUITEXTFIELD_REAL);
  thicknessField->setExpressionEvaluation(true);
  initialOffsetField = Steps::initialOffsetField(controls, this, ID_INITIAL_OFFSET);
  constantThicknessButton = buildCheck(controls, "Constant thickness around corners", 0);
}

void edtG_OffsetShellMeshDB::buildOptions() {
  FXGroupBox* options = Steps::group(this, "Options");
  shareNodesButton = buildCheck(options, "Share nodes with base shell/surface", 0);
  deleteBaseButton = buildCheck(options, "Delete base shell elements", 0);
  saveSetButton = buildCheck(options, "Save offset elements to a set", ID_SAVE_SET);
  layerSetsButton = buildCheck(options, "Separate set for each layer", ID_LAYER_SETS);
  layerSetsButton->setPadLeft(Steps::INDENT);
  setNameField = Steps::nameField(options, SET_NAME_LABEL);
  setNameField->setPadLeft(Steps::INDENT);
}

// A check button with FOX's default padding, the dialog as target when id is not 0.
FXCheckButton* edtG_OffsetShellMeshDB::buildCheck(FXComposite* parent, const char* label, FXSelector id) {
  return Steps::checkButton(parent, label, id ? this : nullptr, id, false);
}

void edtG_OffsetShellMeshDB::registerNames() {
  KUIAliasMap* aliases = KUIAliasMap::instance();
  aliases->setName(thicknessField, "Total thickness");
  aliases->setName(layersField, "Number of layers");
  aliases->setName(initialOffsetField, "Specify initial offset");
  aliases->setName(shareNodesButton, "Share nodes");
  aliases->setName(deleteBaseButton, "Delete base shell elements");
  aliases->setName(constantThicknessButton, "Constant thickness around corners");
  aliases->setName(saveSetButton, "Create set btn");
  aliases->setName(layerSetsButton, "Create layer set btn");
  aliases->setName(setNameField, "Setname text");
}

void edtG_OffsetShellMeshDB::receiveProcedureData(omu_PrimTuple data) {
  Steps::readFlags(data, noDirection, hasSharpEdges);
}

void edtG_OffsetShellMeshDB::prepareForShow() {
  resetValues();
  resizeToDefault();
}

// A new run: what the last one asked or accepted is gone with it.
void edtG_OffsetShellMeshDB::resetValues() {
  ++run;
  Steps::takeMessagesDown(this, warningDialog);
  sharpEdgesAccepted = false;
  directionBox->setCurrentButton(0, FALSE);
  thicknessField->clearValue();
  layersField->setValue(1);
  initialOffsetField->enable();
  initialOffsetField->setCheck(TRUE);
  initialOffsetField->clearValue();
  shareNodesButton->enable();
  shareNodesButton->setCheck(FALSE);
  deleteBaseButton->enable();
  deleteBaseButton->setCheck(FALSE);
  constantThicknessButton->setCheck(FALSE);
  saveSetButton->setCheck(FALSE);
  layerSetsButton->setCheck(FALSE);
  layerSetsButton->disable();
  setNameField->setValue(form ? form->defaultSetName().Text() : "");
  setNameField->setLabelText(Steps::text(SET_NAME_LABEL));
  setNameField->disable();
  thicknessField->disable();
  setTitle(Steps::display(TITLE));
  thicknessField->setLabelText(Steps::text(DISTANCE_LABEL));
  Steps::showDirectionChoice(directionButtons, swatches[1], !noDirection);
  Steps::setEnabled(deleteBaseButton, !noDirection);
}

void edtG_OffsetShellMeshDB::shownChanged(bool nowShown) {
  modG_QCDialog::shownChanged(nowShown);
  if (!nowShown) Steps::takeMessagesDown(this, warningDialog);
}

bool edtG_OffsetShellMeshDB::isThicknessPositive() {
  if (!thicknessField->hasValue()) return false;
  try {
    return thicknessField->getFloatValue() > 0.0;
  } catch (const std::exception&) {
    thicknessField->setSelection(thicknessField->getText().length(), 0);
    return false;
  }
}

long edtG_OffsetShellMeshDB::onInitialOffset(FXObject*, FXSelector, void*) {
  if (initialOffsetField->getCheck())
    Steps::setEnabled(shareNodesButton, !edtG_OffsetChecks::nonZeroOffset(edtG_OffsetEntry::realOf(*initialOffsetField)));
  else
    shareNodesButton->enable();
  return 1;
}

long edtG_OffsetShellMeshDB::onDirection(FXObject*, FXSelector, void*) {
  if (!directionBox->shown()) return 1;
  if (directionBox->getCurrentButton() == Steps::BOTH_SIDES) {
    shareNodesButton->disable();
    initialOffsetField->disable();
    return 1;
  }
  initialOffsetField->enable();
  // A positive distance leaves the button as it is.
  if (!isThicknessPositive()) shareNodesButton->enable();
  return 1;
}

long edtG_OffsetShellMeshDB::onThickness(FXObject*, FXSelector, void*) {
  if (initialOffsetField->getCheck())
    shareNodesButton->disable();
  else
    Steps::setEnabled(shareNodesButton, !isThicknessPositive());
  return 1;
}

// One layer needs no distance: the field is enabled for more, or while the count is unknown.
long edtG_OffsetShellMeshDB::onLayers(FXObject*, FXSelector, void*) {
  edtG_OffsetEntry layers = edtG_OffsetEntry::integerOf(*layersField);
  Steps::setEnabled(thicknessField, !layers.hasValue() || layers.value > 1);
  return 1;
}

long edtG_OffsetShellMeshDB::onSaveSet(FXObject*, FXSelector, void*) {
  bool on = Steps::checked(saveSetButton);
  Steps::setEnabled(layerSetsButton, on);
  Steps::setEnabled(setNameField, on);
  return 0;
}

long edtG_OffsetShellMeshDB::onLayerSets(FXObject*, FXSelector, void*) {
  bool prefix = Steps::checked(layerSetsButton);
  setNameField->setLabelText(Steps::text(prefix ? SET_PREFIX_LABEL : SET_NAME_LABEL));
  return 0;
}

bool edtG_OffsetShellMeshDB::validateValues() {
  atr_String error = edtG_OffsetChecks::shellValueError(
      edtG_OffsetEntry::integerOf(*layersField), edtG_OffsetEntry::realOf(*thicknessField),
      initialOffsetField->getCheck() == TRUE, edtG_OffsetEntry::realOf(*initialOffsetField));
  return Steps::passes(this, error);
}

bool edtG_OffsetShellMeshDB::checkName() {
  std::string name = setNameField->getText().text();
  atr_String error = edtG_OffsetChecks::nameError(edtG_OffsetChecks::SHELL, Steps::checked(saveSetButton),
                                                  Steps::checked(layerSetsButton), name, Steps::nameTakenIn(form));
  return Steps::passes(this, error);
}

// The checks, then the sharp-edge warning, then the one commit of this run.
long edtG_OffsetShellMeshDB::okBtnPressed() {
  if (!Steps::isShownDialogOf(form, this)) return 0;
  if (!checkName() || !validateValues()) return 0;
  double total = 0.0;
  if (thicknessField->isEnabled()) total += edtG_OffsetEntry::realOf(*thicknessField).value;
  if (initialOffsetField->getCheck()) total += edtG_OffsetEntry::realOf(*initialOffsetField).value;
  if (edtG_OffsetChecks::shellWarns(total, hasSharpEdges, sharpEdgesAccepted, Steps::checked(constantThicknessButton))) {
    form->showSharpEdges();
    noteRun = run;
    Steps::showNote(warningDialog, edtG_OffsetChecks::SHARP_EDGES_TEXT);
    return 0;
  }
  return Steps::commit(this, form, warningDialog);
}

long edtG_OffsetShellMeshDB::cancelBtnPressed() { return Steps::cancel(warningDialog, form); }

void edtG_OffsetShellMeshDB::processUpdates() {}

omu_PrimTuple edtG_OffsetShellMeshDB::getUserData() {
  edtG_OffsetReply::Widgets w;
  w.noDirection = noDirection;
  w.direction = directionBox->getCurrentButton();
  w.thicknessEnabled = thicknessField->isEnabled();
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
  w.createSet = Steps::checked(saveSetButton);
  w.layerSets = Steps::checked(layerSetsButton);
  w.name = setNameField->getText().text();
  return edtG_OffsetReply::shell(w);
}

void edtG_OffsetShellMeshDB::onWarningClosed(void* dialog, unsigned int id) {
  edtG_OffsetShellMeshDB* self = static_cast<edtG_OffsetShellMeshDB*>(dialog);
  if (!self) return;
  // Called from the warning dialog's button: nothing may reach the event loop.
  Steps::guardWarningClosed(self, [self, id] { self->warningClosed(id); });
}

// A "Continue" from another run, or for a dialog no longer shown, answers nothing.
void edtG_OffsetShellMeshDB::warningClosed(unsigned int id) {
  if (id == edtG_WarningWithBackupDB::ID_GO_BACK) return;
  if (noteRun != run || !Steps::isShownDialogOf(form, this)) return;
  sharpEdgesAccepted = true;
  Steps::cancelModesAbove(PROCEDURE);
  okBtnPressed();
}
