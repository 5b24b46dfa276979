#include "offset/edtG_OffsetShellMeshDB.h"
#include "offset/edtG_OffsetChecks.h"
#include "offset/edtG_OffsetEntry.h"
#include "offset/edtG_OffsetFlags.h"
#include "offset/edtG_OffsetMeshForm.h"
#include "offset/edtG_OffsetModeStack.h"
#include "offset/edtG_OffsetReply.h"
#include "offset/edtG_WarningWithBackupDB.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUINote.h"
#include "toolkit/KUIRadioBox.h"
#include "toolkit/KUIText.h"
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
const FXuint OFFSET_BUTTONS = KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL;
const FXuint OFFSET_OPTIONS = KUIDialog::OPTION_FIXED_SIZE | KUIDialog::OPTION_NO_CLOSE;
const FXuint GROUP_OPTIONS = FRAME_GROOVE | LAYOUT_FILL_X;
const FXint GROUP_PAD = 4;
const FXint PAD = 2;
const FXint SPACING = 4;
const FXint INDENT = 20;
const FXint NUMBER_COLUMNS = 12;
const FXint NAME_COLUMNS = 17;
const double ZERO_TOLERANCE = 1e-8;

atr_String text(const char* s) { return atr_String::Format("%s", s); }

FXString display(const char* s) { return KUIText::display(s); }

void setEnabled(FXWindow* w, bool on) {
  if (on)
    w->enable();
  else
    w->disable();
}

bool checked(const FXCheckButton* b) { return b->getCheck() == TRUE; }

edtG_OffsetMeshForm* offsetFormOf(KUIForm* form) { return dynamic_cast<edtG_OffsetMeshForm*>(form); }
}  // namespace

edtG_OffsetShellMeshDB::edtG_OffsetShellMeshDB() = default;

edtG_OffsetShellMeshDB::edtG_OffsetShellMeshDB(KUIForm* f, bool registerAliases)
    : modG_QCDialog(f, text(TITLE), OFFSET_BUTTONS, OFFSET_OPTIONS, 0, 0, 0, 0), form(offsetFormOf(f)) {
  if (registerAliases) KUIAliasMap::instance()->setPrefix(this, getClassName());
  buildControls();
  buildOptions();
  warningDialog = new edtG_WarningWithBackupDB(onWarningClosed, this, onWarningClosed, this, this);
  new KUINote(this, text("There is no undo support for this operation."), KUINOTE_PREFIXED);
  registerNames();
}

// The widgets go with the dialog; the warning dialog is a window of its own.
edtG_OffsetShellMeshDB::~edtG_OffsetShellMeshDB() { delete warningDialog; }

void edtG_OffsetShellMeshDB::buildControls() {
  FXGroupBox* controls = new FXGroupBox(this, display("Controls"), GROUP_OPTIONS, 0, 0, 0, 0, GROUP_PAD, GROUP_PAD,
                                        GROUP_PAD, GROUP_PAD, SPACING, SPACING);
  direction.build(controls, this, ID_DIRECTION);
  KUIVerticalAligner* aligner =
      new KUIVerticalAligner(controls, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  layersField = new KUITextField(aligner, NUMBER_COLUMNS, text("Number of layers:"), this, ID_LAYERS,
                                 KUITEXTFIELD_INTEGER, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  thicknessField = new KUITextField(aligner, NUMBER_COLUMNS, text("Total thickness:"), this, ID_THICKNESS,
                                    KUITEXTFIELD_REAL, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  thicknessField->setExpressionEvaluation(true);
  initialOffsetField =
      new KUITextField(controls, NUMBER_COLUMNS, text("Specify initial offset (+/-): "), this, ID_INITIAL_OFFSET,
                       KUITEXTFIELD_REAL | KUITEXTFIELD_CHECKBUTTON, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  initialOffsetField->setCheckButtonTarget(this, false);
  initialOffsetField->setCheckButtonSelector(ID_INITIAL_OFFSET);
  constantThicknessButton = buildCheck(controls, "Constant thickness around corners", 0);
}

void edtG_OffsetShellMeshDB::buildOptions() {
  FXGroupBox* options = new FXGroupBox(this, display("Options"), GROUP_OPTIONS, 0, 0, 0, 0, GROUP_PAD, GROUP_PAD,
                                       GROUP_PAD, GROUP_PAD, SPACING, SPACING);
  shareNodesButton = buildCheck(options, "Share nodes with base shell/surface", 0);
  deleteBaseButton = buildCheck(options, "Delete base shell elements", 0);
  saveSetButton = buildCheck(options, "Save offset elements to a set", ID_SAVE_SET);
  layerSetsButton = buildCheck(options, "Separate set for each layer", ID_LAYER_SETS);
  layerSetsButton->setPadLeft(INDENT);
  setNameField = new KUITextField(options, NAME_COLUMNS, text(SET_NAME_LABEL), nullptr, 0, KUITEXTFIELD_TEXT, 0, 0, 0,
                                  0, PAD, PAD, PAD, PAD);
  setNameField->setPadLeft(INDENT);
}

// A check button with FOX's default padding, the dialog as target when id is not 0.
FXCheckButton* edtG_OffsetShellMeshDB::buildCheck(FXComposite* parent, const char* label, FXSelector id) {
  return new FXCheckButton(parent, display(label), id ? this : nullptr, id, CHECKBUTTON_NORMAL);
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
  if (data.Length() == 0) return;
  edtG_OffsetFlags flags;
  std::string why;
  if (!edtG_OffsetFlags::read(data, flags, why)) return;
  noDirection = flags.noDirection;
  hasSharpEdges = flags.hasSharpEdges;
}

void edtG_OffsetShellMeshDB::prepareForShow() {
  resetValues();
  resizeToDefault();
}

void edtG_OffsetShellMeshDB::resetValues() {
  sharpEdgesAccepted = false;
  direction.box->setCurrentButton(edtG_OffsetDirectionRow::FIRST_SIDE, FALSE);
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
  setNameField->setLabelText(text(SET_NAME_LABEL));
  setNameField->disable();
  thicknessField->disable();
  setTitle(display(TITLE));
  thicknessField->setLabelText(text(DISTANCE_LABEL));
  direction.showChoice(!noDirection);
  setEnabled(deleteBaseButton, !noDirection);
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
  if (!initialOffsetField->getCheck()) {
    shareNodesButton->enable();
    return 1;
  }
  edtG_OffsetEntry offset = edtG_OffsetEntry::realOf(*initialOffsetField);
  bool zeroOrUnreadable = !offset.hasValue() || gsl_RealEqual(offset.value, 0.0, ZERO_TOLERANCE);
  setEnabled(shareNodesButton, zeroOrUnreadable);
  return 1;
}

long edtG_OffsetShellMeshDB::onDirection(FXObject*, FXSelector, void*) {
  if (!direction.box->shown()) return 1;
  if (direction.box->getCurrentButton() == edtG_OffsetDirectionRow::BOTH_SIDES) {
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
    setEnabled(shareNodesButton, !isThicknessPositive());
  return 1;
}

// One layer needs no distance: the field is enabled for more, or while the count is unknown.
long edtG_OffsetShellMeshDB::onLayers(FXObject*, FXSelector, void*) {
  edtG_OffsetEntry layers = edtG_OffsetEntry::integerOf(*layersField);
  setEnabled(thicknessField, !layers.hasValue() || layers.value > 1);
  return 1;
}

long edtG_OffsetShellMeshDB::onSaveSet(FXObject*, FXSelector, void*) {
  bool on = checked(saveSetButton);
  setEnabled(layerSetsButton, on);
  setEnabled(setNameField, on);
  return 0;
}

long edtG_OffsetShellMeshDB::onLayerSets(FXObject*, FXSelector, void*) {
  setNameField->setLabelText(text(checked(layerSetsButton) ? SET_PREFIX_LABEL : SET_NAME_LABEL));
  return 0;
}

bool edtG_OffsetShellMeshDB::validateValues() {
  atr_String error = edtG_OffsetChecks::shellValueError(
      edtG_OffsetEntry::integerOf(*layersField), edtG_OffsetEntry::realOf(*thicknessField),
      initialOffsetField->getCheck() == TRUE, edtG_OffsetEntry::realOf(*initialOffsetField));
  if (error.IsEmpty()) return true;
  KUIMessageDialog::error(this, error, nullptr, 0);
  return false;
}

bool edtG_OffsetShellMeshDB::checkName() {
  std::string name = setNameField->getText().text();
  edtG_OffsetMeshForm* owner = form;
  atr_String error = edtG_OffsetChecks::nameError(
      edtG_OffsetChecks::SHELL, checked(saveSetButton), checked(layerSetsButton), name,
      [owner](const std::string& n) { return owner && owner->setNameExists(atr_String::Format("%s", n.c_str())); });
  if (error.IsEmpty()) return true;
  KUIMessageDialog::error(this, error, nullptr, 0);
  return false;
}

long edtG_OffsetShellMeshDB::okBtnPressed() {
  if (!form || !checkName() || !validateValues()) return 0;
  double total = 0.0;
  if (thicknessField->isEnabled()) total += edtG_OffsetEntry::realOf(*thicknessField).value;
  if (initialOffsetField->getCheck()) total += edtG_OffsetEntry::realOf(*initialOffsetField).value;
  if (edtG_OffsetChecks::shellWarns(total, hasSharpEdges, sharpEdgesAccepted, checked(constantThicknessButton))) {
    form->showSharpEdges();
    warningDialog->create();
    warningDialog->showMessage(text(edtG_OffsetChecks::SHARP_EDGES_TEXT));
    return 0;
  }
  form->packageUserData("");
  form->sendProcedureData(modG_QCStepForm::CODE_COMMIT);
  return 1;
}

long edtG_OffsetShellMeshDB::cancelBtnPressed() {
  warningDialog->hide();
  if (form) form->cancel(nullptr, 0);
  return 1;
}

void edtG_OffsetShellMeshDB::processUpdates() {}

omu_PrimTuple edtG_OffsetShellMeshDB::getUserData() {
  edtG_OffsetReply::Widgets w;
  w.noDirection = noDirection;
  w.direction = direction.box->getCurrentButton();
  w.thicknessEnabled = thicknessField->isEnabled();
  w.thickness = edtG_OffsetEntry::realOf(*thicknessField).value;
  w.layers = static_cast<int>(edtG_OffsetEntry::integerOf(*layersField).value);
  w.initialOffsetEnabled = initialOffsetField->isEnabled();
  w.initialOffsetChecked = initialOffsetField->getCheck() == TRUE;
  w.initialOffset = edtG_OffsetEntry::realOf(*initialOffsetField).value;
  w.constantThickness = checked(constantThicknessButton);
  w.shareNodesEnabled = shareNodesButton->isEnabled();
  w.shareNodesChecked = checked(shareNodesButton);
  w.deleteBaseShown = deleteBaseButton->shown();
  w.deleteBaseChecked = checked(deleteBaseButton);
  w.createSet = checked(saveSetButton);
  w.layerSets = checked(layerSetsButton);
  w.name = setNameField->getText().text();
  return edtG_OffsetReply::shell(w);
}

void edtG_OffsetShellMeshDB::onWarningClosed(void* dialog, unsigned int id) {
  edtG_OffsetShellMeshDB* self = static_cast<edtG_OffsetShellMeshDB*>(dialog);
  if (!self) return;
  // Called from the warning dialog's button: nothing may reach the event loop.
  try {
    self->warningClosed(id);
  } catch (const std::exception& e) {
    KUIMessageDialog::error(self, atr_String::Format("The offset values could not be sent: %s", e.what()), nullptr, 0);
  } catch (...) {
    KUIMessageDialog::error(self, text("The offset values could not be sent."), nullptr, 0);
  }
}

void edtG_OffsetShellMeshDB::warningClosed(unsigned int id) {
  if (id == edtG_WarningWithBackupDB::ID_GO_BACK) return;
  sharpEdgesAccepted = true;
  edtG_OffsetModeStack::cancelModesAbove(PROCEDURE);
  okBtnPressed();
}
