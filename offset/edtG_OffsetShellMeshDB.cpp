#include "offset/edtG_OffsetShellMeshDB.h"
#include "offset/edtG_OffsetChecks.h"
#include "offset/edtG_OffsetDialogSteps.h"
#include "offset/edtG_OffsetEntry.h"
#include "offset/edtG_OffsetLayout.h"
#include "offset/edtG_OffsetMeshForm.h"
#include "offset/edtG_OffsetModeStack.h"
#include "offset/edtG_OffsetReply.h"
#include "offset/edtG_WarningWithBackupDB.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIRadioBox.h"
#include "toolkit/KUITextField.h"
#include "toolkit/KUIVerticalAligner.h"
#include "values/gsl_RealEqual.h"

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

using Layout = edtG_OffsetLayout;
}  // namespace

edtG_OffsetShellMeshDB::edtG_OffsetShellMeshDB() = default;

edtG_OffsetShellMeshDB::edtG_OffsetShellMeshDB(KUIForm* f, bool registerAliases)
    : modG_QCDialog(f, Layout::text(TITLE), Layout::BUTTONS, Layout::OPTIONS, 0, 0, 0, 0),
      form(Layout::offsetFormOf(f)) {
  if (registerAliases) KUIAliasMap::instance()->setPrefix(this, getClassName());
  setPeriodicUpdates(false);  // nothing to update between events: the entries change by events
  buildControls();
  buildOptions();
  warningDialog = new edtG_WarningWithBackupDB(onWarningClosed, this, onWarningClosed, this, this);
  Layout::noUndoNote(this);
  registerNames();
}

// The widgets go with the dialog; the warning dialog is a window of its own.
edtG_OffsetShellMeshDB::~edtG_OffsetShellMeshDB() { delete warningDialog; }

void edtG_OffsetShellMeshDB::buildControls() {
  FXGroupBox* controls = Layout::group(this, "Controls");
  widgets.direction.build(controls, this, ID_DIRECTION);
  KUIVerticalAligner* aligner = Layout::aligner(controls);
  widgets.layersField = Layout::numberField(aligner, "Number of layers:", this, ID_LAYERS, KUITEXTFIELD_INTEGER);
  widgets.thicknessField = Layout::numberField(aligner, "Total thickness:", this, ID_THICKNESS, KUITEXTFIELD_REAL);
  widgets.thicknessField->setExpressionEvaluation(true);
  widgets.initialOffsetField = Layout::initialOffsetField(controls, this, ID_INITIAL_OFFSET);
  widgets.constantThicknessButton = buildCheck(controls, "Constant thickness around corners", 0);
}

void edtG_OffsetShellMeshDB::buildOptions() {
  FXGroupBox* options = Layout::group(this, "Options");
  widgets.shareNodesButton = buildCheck(options, "Share nodes with base shell/surface", 0);
  widgets.deleteBaseButton = buildCheck(options, "Delete base shell elements", 0);
  widgets.setButton = buildCheck(options, "Save offset elements to a set", ID_SAVE_SET);
  widgets.layerSetsButton = buildCheck(options, "Separate set for each layer", ID_LAYER_SETS);
  widgets.layerSetsButton->setPadLeft(Layout::INDENT);
  widgets.setNameField = Layout::nameField(options, SET_NAME_LABEL);
  widgets.setNameField->setPadLeft(Layout::INDENT);
}

// A check button with FOX's default padding, the dialog as target when id is not 0.
FXCheckButton* edtG_OffsetShellMeshDB::buildCheck(FXComposite* parent, const char* label, FXSelector id) {
  return new FXCheckButton(parent, Layout::display(label), id ? this : nullptr, id, CHECKBUTTON_NORMAL);
}

void edtG_OffsetShellMeshDB::registerNames() { widgets.registerNames(); }

void edtG_OffsetShellMeshDB::receiveProcedureData(omu_PrimTuple data) {
  edtG_OffsetDialogSteps::readFlags(data, noDirection, hasSharpEdges);
}

void edtG_OffsetShellMeshDB::prepareForShow() {
  resetValues();
  resizeToDefault();
}

void edtG_OffsetShellMeshDB::resetValues() {
  sharpEdgesAccepted = false;
  widgets.reset(noDirection, /*initialOffsetChecked=*/true, form ? form->defaultSetName().Text() : "", SET_NAME_LABEL);
  widgets.thicknessField->disable();
  setTitle(Layout::display(TITLE));
  widgets.thicknessField->setLabelText(Layout::text(DISTANCE_LABEL));
}

bool edtG_OffsetShellMeshDB::isThicknessPositive() {
  if (!widgets.thicknessField->hasValue()) return false;
  try {
    return widgets.thicknessField->getFloatValue() > 0.0;
  } catch (const std::exception&) {
    widgets.thicknessField->setSelection(widgets.thicknessField->getText().length(), 0);
    return false;
  }
}

long edtG_OffsetShellMeshDB::onInitialOffset(FXObject*, FXSelector, void*) {
  if (!widgets.initialOffsetField->getCheck()) {
    widgets.shareNodesButton->enable();
    return 1;
  }
  edtG_OffsetEntry offset = edtG_OffsetEntry::realOf(*widgets.initialOffsetField);
  bool zeroOrUnreadable = !offset.hasValue() || gsl_RealEqual(offset.value, 0.0, Layout::ZERO_TOLERANCE);
  Layout::setEnabled(widgets.shareNodesButton, zeroOrUnreadable);
  return 1;
}

long edtG_OffsetShellMeshDB::onDirection(FXObject*, FXSelector, void*) {
  if (!widgets.direction.box->shown()) return 1;
  if (widgets.direction.box->getCurrentButton() == edtG_OffsetDirectionRow::BOTH_SIDES) {
    widgets.shareNodesButton->disable();
    widgets.initialOffsetField->disable();
    return 1;
  }
  widgets.initialOffsetField->enable();
  // A positive distance leaves the button as it is.
  if (!isThicknessPositive()) widgets.shareNodesButton->enable();
  return 1;
}

long edtG_OffsetShellMeshDB::onThickness(FXObject*, FXSelector, void*) {
  if (widgets.initialOffsetField->getCheck())
    widgets.shareNodesButton->disable();
  else
    Layout::setEnabled(widgets.shareNodesButton, !isThicknessPositive());
  return 1;
}

// One layer needs no distance: the field is enabled for more, or while the count is unknown.
long edtG_OffsetShellMeshDB::onLayers(FXObject*, FXSelector, void*) {
  edtG_OffsetEntry layers = edtG_OffsetEntry::integerOf(*widgets.layersField);
  Layout::setEnabled(widgets.thicknessField, !layers.hasValue() || layers.value > 1);
  return 1;
}

long edtG_OffsetShellMeshDB::onSaveSet(FXObject*, FXSelector, void*) {
  bool on = Layout::checked(widgets.setButton);
  Layout::setEnabled(widgets.layerSetsButton, on);
  Layout::setEnabled(widgets.setNameField, on);
  return 0;
}

long edtG_OffsetShellMeshDB::onLayerSets(FXObject*, FXSelector, void*) {
  bool prefix = Layout::checked(widgets.layerSetsButton);
  widgets.setNameField->setLabelText(Layout::text(prefix ? SET_PREFIX_LABEL : SET_NAME_LABEL));
  return 0;
}

bool edtG_OffsetShellMeshDB::validateValues() {
  atr_String error = edtG_OffsetChecks::shellValueError(
      edtG_OffsetEntry::integerOf(*widgets.layersField), edtG_OffsetEntry::realOf(*widgets.thicknessField),
      widgets.initialOffsetField->getCheck() == TRUE, edtG_OffsetEntry::realOf(*widgets.initialOffsetField));
  return edtG_OffsetDialogSteps::passes(this, error);
}

bool edtG_OffsetShellMeshDB::checkName() {
  bool wanted = Layout::checked(widgets.setButton);
  return edtG_OffsetDialogSteps::passes(this, widgets.nameError(edtG_OffsetChecks::SHELL, wanted, form));
}

long edtG_OffsetShellMeshDB::okBtnPressed() {
  if (!form || !checkName() || !validateValues()) return 0;
  double total = 0.0;
  if (widgets.thicknessField->isEnabled()) total += edtG_OffsetEntry::realOf(*widgets.thicknessField).value;
  if (widgets.initialOffsetField->getCheck()) total += edtG_OffsetEntry::realOf(*widgets.initialOffsetField).value;
  bool constantThickness = Layout::checked(widgets.constantThicknessButton);
  if (edtG_OffsetChecks::shellWarns(total, hasSharpEdges, sharpEdgesAccepted, constantThickness)) {
    form->showSharpEdges();
    edtG_OffsetDialogSteps::showNote(warningDialog, edtG_OffsetChecks::SHARP_EDGES_TEXT);
    return 0;
  }
  return edtG_OffsetDialogSteps::commit(form);
}

long edtG_OffsetShellMeshDB::cancelBtnPressed() { return edtG_OffsetDialogSteps::cancel(warningDialog, form); }

void edtG_OffsetShellMeshDB::processUpdates() {}

omu_PrimTuple edtG_OffsetShellMeshDB::getUserData() {
  edtG_OffsetReply::Widgets w;
  widgets.read(w);
  w.noDirection = noDirection;
  w.thicknessEnabled = widgets.thicknessField->isEnabled();
  return edtG_OffsetReply::shell(w);
}

void edtG_OffsetShellMeshDB::onWarningClosed(void* dialog, unsigned int id) {
  edtG_OffsetShellMeshDB* self = static_cast<edtG_OffsetShellMeshDB*>(dialog);
  if (!self) return;
  // Called from the warning dialog's button: nothing may reach the event loop.
  edtG_OffsetDialogSteps::guardWarningClosed(self, [self, id] { self->warningClosed(id); });
}

void edtG_OffsetShellMeshDB::warningClosed(unsigned int id) {
  if (id == edtG_WarningWithBackupDB::ID_GO_BACK) return;
  sharpEdgesAccepted = true;
  edtG_OffsetModeStack::cancelModesAbove(PROCEDURE);
  okBtnPressed();
}
