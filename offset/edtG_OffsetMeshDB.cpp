#include "offset/edtG_OffsetMeshDB.h"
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

using Layout = edtG_OffsetLayout;

bool enabledAndChecked(const FXCheckButton* b) { return b->isEnabled() && Layout::checked(b); }
}  // namespace

edtG_OffsetMeshDB::edtG_OffsetMeshDB() = default;

edtG_OffsetMeshDB::edtG_OffsetMeshDB(KUIForm* f, bool registerAliases)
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
edtG_OffsetMeshDB::~edtG_OffsetMeshDB() { delete warningDialog; }

void edtG_OffsetMeshDB::buildControls() {
  FXGroupBox* controls = Layout::group(this, "Controls");
  widgets.direction.build(controls, this, ID_DIRECTION);
  KUIVerticalAligner* aligner = Layout::aligner(controls);
  widgets.thicknessField = Layout::numberField(aligner, THICKNESS_LABEL, this, ID_THICKNESS, KUITEXTFIELD_REAL);
  widgets.thicknessField->setExpressionEvaluation(true);
  widgets.layersField = Layout::numberField(aligner, "Number of layers:", nullptr, 0, KUITEXTFIELD_INTEGER);
  widgets.initialOffsetField = Layout::initialOffsetField(controls, this, ID_INITIAL_OFFSET);
  widgets.constantThicknessButton = buildCheck(controls, "Constant thickness around corners", 0);
}

void edtG_OffsetMeshDB::buildOptions() {
  FXGroupBox* options = Layout::group(this, "Options");
  widgets.shareNodesButton = buildCheck(options, "Share nodes with base shell/surface", ID_SHARE_NODES);
  widgets.deleteBaseButton = buildCheck(options, "Delete base shell elements", 0);
  new FXHorizontalSeparator(options, SEPARATOR_OPTIONS, 0, 0, 0, 0, 1, 1, 0, 0);
  widgets.setButton = buildCheck(options, "Create a set for new elements", ID_CREATE_SET);
  widgets.layerSetsButton = buildCheck(options, "Separate set for each layer", ID_LAYER_SETS);
  widgets.layerSetsButton->setPadLeft(Layout::INDENT);
  createSurfacesButton = buildCheck(options, "Create top and bottom surfaces", ID_CREATE_SURFACES);
  widgets.setNameField = Layout::nameField(options, SET_NAME_LABEL);
}

// A check button with the fields' padding, the dialog as target when id is not 0.
FXCheckButton* edtG_OffsetMeshDB::buildCheck(FXComposite* parent, const char* label, FXSelector id) {
  const FXint pad = Layout::PAD;
  return new FXCheckButton(parent, Layout::display(label), id ? this : nullptr, id, CHECKBUTTON_NORMAL, 0, 0, 0, 0,
                           pad, pad, pad, pad);
}

void edtG_OffsetMeshDB::registerNames() {
  widgets.registerNames();
  KUIAliasMap::instance()->setName(createSurfacesButton, "Create surfs btn");
}

void edtG_OffsetMeshDB::receiveProcedureData(omu_PrimTuple data) {
  edtG_OffsetDialogSteps::readFlags(data, noDirection, hasSharpEdges);
}

void edtG_OffsetMeshDB::prepareForShow() {
  resetValues();
  resizeToDefault();
}

void edtG_OffsetMeshDB::resetValues() {
  sharpEdgesAccepted = false;
  zeroThicknessAccepted = false;
  widgets.reset(noDirection, /*initialOffsetChecked=*/false, form ? form->defaultSetName().Text() : "", SET_NAME_LABEL);
  createSurfacesButton->setCheck(FALSE);
  Layout::setEnabled(createSurfacesButton, !noDirection);
  setTitle(Layout::display(TITLE));
  widgets.thicknessField->setLabelText(Layout::text(THICKNESS_LABEL));
  if (noDirection) widgets.shareNodesButton->setCheck(TRUE);
}

long edtG_OffsetMeshDB::onDirection(FXObject*, FXSelector, void*) {
  if (!widgets.direction.box->shown()) return 1;
  bool both = widgets.direction.box->getCurrentButton() == edtG_OffsetDirectionRow::BOTH_SIDES;
  Layout::setEnabled(widgets.initialOffsetField, !both);
  Layout::setEnabled(widgets.shareNodesButton, !both);
  return 1;
}

long edtG_OffsetMeshDB::onInitialOffset(FXObject*, FXSelector, void*) {
  if (widgets.initialOffsetField->getCheck()) {
    edtG_OffsetEntry offset = edtG_OffsetEntry::realOf(*widgets.initialOffsetField);
    bool nonZero = offset.hasValue() && !gsl_RealEqual(offset.value, 0.0, Layout::ZERO_TOLERANCE);
    Layout::setEnabled(widgets.shareNodesButton, !nonZero);
  } else {
    widgets.shareNodesButton->enable();
  }
  onShareNodes(nullptr, 0, nullptr);
  return 1;
}

// Typing a thickness changes nothing; the message stays out of the base dialog's handling.
long edtG_OffsetMeshDB::onThickness(FXObject*, FXSelector, void*) { return 0; }

long edtG_OffsetMeshDB::onCreateSet(FXObject*, FXSelector, void*) {
  if (Layout::checked(widgets.setButton)) {
    widgets.layerSetsButton->enable();
    widgets.setNameField->enable();
  } else {
    widgets.layerSetsButton->disable();
    if (!Layout::checked(createSurfacesButton)) widgets.setNameField->disable();
  }
  return 0;
}

long edtG_OffsetMeshDB::onLayerSets(FXObject*, FXSelector, void*) { return 0; }

long edtG_OffsetMeshDB::onCreateSurfaces(FXObject*, FXSelector, void*) {
  if (Layout::checked(createSurfacesButton))
    widgets.setNameField->enable();
  else if (!Layout::checked(widgets.setButton))
    widgets.setNameField->disable();
  return 0;
}

// Shared nodes without a choice of direction leave no room for the surfaces.
long edtG_OffsetMeshDB::onShareNodes(FXObject*, FXSelector, void*) {
  if (enabledAndChecked(widgets.shareNodesButton) && noDirection) {
    createSurfacesButton->disable();
    if (!Layout::checked(widgets.setButton)) widgets.setNameField->disable();
  } else {
    createSurfacesButton->enable();
  }
  return 0;
}

bool edtG_OffsetMeshDB::validateValues() {
  atr_String error = edtG_OffsetChecks::solidValueError(
      edtG_OffsetEntry::realOf(*widgets.thicknessField), edtG_OffsetEntry::integerOf(*widgets.layersField),
      widgets.initialOffsetField->getCheck() == TRUE, edtG_OffsetEntry::realOf(*widgets.initialOffsetField));
  return edtG_OffsetDialogSteps::passes(this, error);
}

bool edtG_OffsetMeshDB::checkName() {
  bool wanted = Layout::checked(widgets.setButton) || enabledAndChecked(createSurfacesButton);
  return edtG_OffsetDialogSteps::passes(this, widgets.nameError(edtG_OffsetChecks::SOLID, wanted, form));
}

long edtG_OffsetMeshDB::okBtnPressed() {
  if (!form || !checkName() || !validateValues()) return 0;
  double t = edtG_OffsetEntry::realOf(*widgets.thicknessField).value;
  edtG_OffsetChecks::Note note = edtG_OffsetChecks::solidNote(
      t, createSurfacesButton->isEnabled(), Layout::checked(createSurfacesButton), zeroThicknessAccepted,
      hasSharpEdges, sharpEdgesAccepted, Layout::checked(widgets.constantThicknessButton));
  if (note == edtG_OffsetChecks::ZERO_THICKNESS_NOTE) {
    showNote(ZERO_THICKNESS_PENDING, edtG_OffsetChecks::ZERO_THICKNESS_TEXT);
    return 0;
  }
  if (note == edtG_OffsetChecks::SHARP_EDGES_NOTE) {
    form->showSharpEdges();
    showNote(SHARP_EDGES_PENDING, edtG_OffsetChecks::SHARP_EDGES_TEXT);
    return 0;
  }
  return edtG_OffsetDialogSteps::commit(form);
}

void edtG_OffsetMeshDB::showNote(int pending, const char* note) {
  pendingWarning = pending;
  edtG_OffsetDialogSteps::showNote(warningDialog, note);
}

long edtG_OffsetMeshDB::cancelBtnPressed() { return edtG_OffsetDialogSteps::cancel(warningDialog, form); }

void edtG_OffsetMeshDB::processUpdates() {}

omu_PrimTuple edtG_OffsetMeshDB::getUserData() {
  edtG_OffsetReply::Widgets w;
  widgets.read(w);
  w.noDirection = noDirection;
  w.createSurfacesEnabled = createSurfacesButton->isEnabled();
  w.createSurfacesChecked = Layout::checked(createSurfacesButton);
  return edtG_OffsetReply::solid(w);
}

void edtG_OffsetMeshDB::onWarningClosed(void* dialog, unsigned int id) {
  edtG_OffsetMeshDB* self = static_cast<edtG_OffsetMeshDB*>(dialog);
  if (!self) return;
  // Called from the warning dialog's button: nothing may reach the event loop.
  edtG_OffsetDialogSteps::guardWarningClosed(self, [self, id] { self->warningClosed(id); });
}

void edtG_OffsetMeshDB::warningClosed(unsigned int id) {
  if (id == edtG_WarningWithBackupDB::ID_GO_BACK) return;
  if (pendingWarning == SHARP_EDGES_PENDING) sharpEdgesAccepted = true;
  if (pendingWarning == ZERO_THICKNESS_PENDING) zeroThicknessAccepted = true;
  edtG_OffsetModeStack::cancelModesAbove(PROCEDURE);
  okBtnPressed();
}
