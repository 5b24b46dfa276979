#include "offset/edtG_OffsetLayersDB.h"
#include "offset/edtG_OffsetFlags.h"
#include "offset/edtG_OffsetMeshForm.h"
#include "offset/edtG_WarningWithBackupDB.h"

#include "modes/mmgG_ModeStack.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUINote.h"
#include "toolkit/KUIRadioBox.h"
#include "toolkit/KUIText.h"
#include "toolkit/KUITextField.h"
#include "toolkit/KUIVerticalAligner.h"

#include <exception>

namespace {
const FXuint BUTTONS = KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL;
const FXuint OPTIONS = KUIDialog::OPTION_FIXED_SIZE | KUIDialog::OPTION_NO_CLOSE;
const FXuint GROUP_OPTIONS = FRAME_GROOVE | LAYOUT_FILL_X;
const FXuint DIRECTION_OPTIONS = RADIOBUTTON_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT;
const FXuint SWATCH_OPTIONS = LABEL_NORMAL | JUSTIFY_LEFT | FRAME_LINE | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT;
const FXint PAD = 2;  // around every field and check button
const FXint GROUP_PAD = 4;
const FXint SPACING = 4;
const FXint NUMBER_COLUMNS = 12;
const FXint NAME_COLUMNS = 17;
// Without created fonts (a dialog built before the application) a blank counts this wide.
const FXint BLANK_FALLBACK = 3;

FXString display(const char* s) { return KUIText::display(atr_String::Format("%s", s).Text()); }

// Pixel width of n blanks in the application's normal font.
FXint blanksWidth(FXApp* app, const char* blanks, FXint n) {
  FXFont* font = app ? app->getNormalFont() : nullptr;
  if (!font || !font->id()) return n * BLANK_FALLBACK;
  return font->getTextWidth(blanks, n);
}

FXGroupBox* group(FXComposite* parent, const char* label) {
  return new FXGroupBox(parent, display(label), GROUP_OPTIONS, 0, 0, 0, 0, GROUP_PAD, GROUP_PAD, GROUP_PAD, GROUP_PAD,
                        SPACING, SPACING);
}

FXRadioButton* directionButton(KUIRadioBox* box, const char* label, FXint padLeft, const char* alias) {
  FXRadioButton* button =
      new FXRadioButton(box, display(label), nullptr, 0, DIRECTION_OPTIONS, 0, 0, 0, 0, padLeft, PAD, PAD, PAD);
  KUIAliasMap::instance()->setName(button, alias);
  return button;
}

// An empty framed label sized by its padding, in the colour that names its side.
FXLabel* swatch(KUIRadioBox* box, const char* colour, FXint w5, FXint w3) {
  FXLabel* label = new FXLabel(box, FXString::null, nullptr, SWATCH_OPTIONS, 0, 0, 0, 0, w5, w5, w3, w3);
  label->setBackColor(fxcolorfromname(colour));
  return label;
}
}  // namespace

const FXint edtG_OffsetLayersDB::INDENT = 20;

atr_String edtG_OffsetLayersDB::text(const char* s) { return atr_String::Format("%s", s); }

void edtG_OffsetLayersDB::setEnabled(FXWindow* w, bool on) {
  if (on)
    w->enable();
  else
    w->disable();
}

bool edtG_OffsetLayersDB::checked(const FXCheckButton* b) { return b->getCheck() == TRUE; }

bool edtG_OffsetLayersDB::enabledAndChecked(const FXCheckButton* b) { return b->isEnabled() && checked(b); }

edtG_OffsetLayersDB::edtG_OffsetLayersDB() = default;

edtG_OffsetLayersDB::edtG_OffsetLayersDB(KUIForm* f, const Kind& k)
    : modG_QCDialog(f, text(k.title), BUTTONS, OPTIONS, 0, 0, 0, 0),
      form(dynamic_cast<edtG_OffsetMeshForm*>(f)),
      kind(k) {
  setPeriodicUpdates(false);  // nothing to update between events: the entries change by events
  buildControls();
  optionsGroup = group(this, "Options");
  shareNodesButton = checkButton(optionsGroup, "Share nodes with base shell/surface");
  deleteBaseButton = checkButton(optionsGroup, "Delete base shell elements");
}

// The widgets go with the dialog; the warning dialog is a window of its own.
edtG_OffsetLayersDB::~edtG_OffsetLayersDB() { delete warningDialog; }

void edtG_OffsetLayersDB::buildControls() {
  FXGroupBox* controls = group(this, "Controls");
  buildDirectionRow(controls);
  KUIVerticalAligner* aligner =
      new KUIVerticalAligner(controls, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  if (kind.layersFirst) layersField = numberField(aligner, "Number of layers:", KUITEXTFIELD_INTEGER);
  thicknessField = numberField(aligner, "Total thickness:", KUITEXTFIELD_REAL);
  listen(thicknessField, ID_THICKNESS);
  thicknessField->setExpressionEvaluation(true);
  if (!kind.layersFirst) layersField = numberField(aligner, "Number of layers:", KUITEXTFIELD_INTEGER);
  initialOffsetField =
      numberField(controls, "Specify initial offset (+/-): ", KUITEXTFIELD_REAL | KUITEXTFIELD_CHECKBUTTON);
  listen(initialOffsetField, ID_INITIAL_OFFSET);
  initialOffsetField->setCheckButtonTarget(this);
  initialOffsetField->setCheckButtonSelector(ID_INITIAL_OFFSET);
  constantThicknessButton = checkButton(controls, "Constant thickness around corners");
}

// "Offset direction:", then a radio box of three buttons, the first two without text, each
// followed by a swatch whose colour names its side (sandy brown, purple), the third "Both". A
// swatch is padded by the width of five blanks left and right and of three above and below.
void edtG_OffsetLayersDB::buildDirectionRow(FXComposite* parent) {
  directionFrame = new FXHorizontalFrame(parent, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  KUIAliasMap::instance()->setName(directionFrame, "Offset Direction");
  new FXLabel(directionFrame, display("Offset direction:"), nullptr, LABEL_NORMAL, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  directionBox =
      new KUIRadioBox(directionFrame, text(""), this, ID_DIRECTION, 0, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  const FXint w5 = blanksWidth(getApp(), "     ", 5);
  const FXint w3 = blanksWidth(getApp(), "   ", 3);
  directionButtons[0] = directionButton(directionBox, "", PAD, "Brown");
  swatches[0] = swatch(directionBox, "SandyBrown", w5, w3);
  directionButtons[1] = directionButton(directionBox, "", w5, "Green");
  swatches[1] = swatch(directionBox, "Purple", w5, w3);
  directionButtons[2] = directionButton(directionBox, "Both", w5, "Both");
}

KUITextField* edtG_OffsetLayersDB::numberField(FXComposite* parent, const char* label, FXuint fieldKind) {
  return new KUITextField(parent, NUMBER_COLUMNS, text(label), nullptr, 0, fieldKind, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
}

KUITextField* edtG_OffsetLayersDB::nameField(FXComposite* parent, const char* label) {
  return new KUITextField(parent, NAME_COLUMNS, text(label), nullptr, 0, KUITEXTFIELD_TEXT, 0, 0, 0, 0, PAD, PAD, PAD,
                          PAD);
}

FXCheckButton* edtG_OffsetLayersDB::checkButton(FXComposite* parent, const char* label, FXSelector id) {
  return new FXCheckButton(parent, display(label), id ? this : nullptr, id, CHECKBUTTON_NORMAL, 0, 0, 0, 0, PAD, PAD,
                           PAD, PAD);
}

void edtG_OffsetLayersDB::listen(FXWindow* w, FXSelector id) {
  w->setTarget(this);
  w->setSelector(id);
}

void edtG_OffsetLayersDB::finishBuilding(bool registerAliases) {
  if (registerAliases) KUIAliasMap::instance()->setPrefix(this, getClassName());
  warningDialog = new edtG_WarningWithBackupDB(onWarningClosed, this, onWarningClosed, this, this);
  new KUINote(this, text("There is no undo support for this operation."), KUINOTE_PREFIXED);
  KUIAliasMap* aliases = KUIAliasMap::instance();
  aliases->setName(thicknessField, "Total thickness");
  aliases->setName(layersField, "Number of layers");
  aliases->setName(initialOffsetField, "Specify initial offset");
  aliases->setName(shareNodesButton, "Share nodes");
  aliases->setName(deleteBaseButton, "Delete base shell elements");
  aliases->setName(constantThicknessButton, "Constant thickness around corners");
}

void edtG_OffsetLayersDB::receiveProcedureData(omu_PrimTuple data) {
  if (data.Length() == 0) return;
  edtG_OffsetFlags flags;
  std::string why;
  if (!edtG_OffsetFlags::read(data, flags, why)) return;
  noDirection = flags.noDirection;
  hasSharpEdges = flags.hasSharpEdges;
}

void edtG_OffsetLayersDB::prepareForShow() {
  resetValues();
  resizeToDefault();
}

// No handler runs during the reset.
void edtG_OffsetLayersDB::resetValues() {
  ++run;
  takeMessagesDown();
  sharpEdgesAccepted = false;
  zeroThicknessAccepted = false;
  directionBox->setCurrentButton(0, FALSE);
  thicknessField->clearValue();
  thicknessField->setLabelText(text(kind.thicknessLabel));
  layersField->setValue(1);
  initialOffsetField->enable();
  initialOffsetField->setCheck(kind.initialOffsetOn ? TRUE : FALSE);
  initialOffsetField->clearValue();
  shareNodesButton->enable();
  shareNodesButton->setCheck(FALSE);
  deleteBaseButton->setCheck(FALSE);
  setEnabled(deleteBaseButton, !noDirection);
  constantThicknessButton->setCheck(FALSE);
  layerSetsButton->setCheck(FALSE);
  layerSetsButton->disable();
  setNameField->setValue(form ? form->defaultSetName().Text() : "");
  setNameField->setLabelText(text(kind.setNameLabel));
  setNameField->disable();
  setTitle(display(kind.title));
  showDirectionChoice(!noDirection);
  resetOptions();
}

// The three buttons and the second swatch; the first swatch stays.
void edtG_OffsetLayersDB::showDirectionChoice(bool shown) {
  FXWindow* choice[4] = {directionButtons[0], directionButtons[1], directionButtons[2], swatches[1]};
  for (FXWindow* w : choice) {
    if (shown)
      w->show();
    else
      w->hide();
  }
}

void edtG_OffsetLayersDB::shownChanged(bool nowShown) {
  modG_QCDialog::shownChanged(nowShown);
  if (!nowShown) takeMessagesDown();
}

// "Both" leaves no room for an initial offset or for nodes shared with the base.
long edtG_OffsetLayersDB::onDirection(FXObject*, FXSelector, void*) {
  if (!directionBox->shown()) return 1;
  if (directionBox->getCurrentButton() == BOTH_SIDES) {
    initialOffsetField->disable();
    shareNodesButton->disable();
    return 1;
  }
  initialOffsetField->enable();
  if (!distanceKeepsNodesApart()) shareNodesButton->enable();
  return 1;
}

// An initial offset other than 0 moves the layers off the base: its nodes cannot be shared.
long edtG_OffsetLayersDB::onInitialOffset(FXObject*, FXSelector, void*) {
  if (initialOffsetField->getCheck())
    setEnabled(shareNodesButton, !edtG_OffsetChecks::nonZeroOffset(edtG_OffsetEntry::realOf(*initialOffsetField)));
  else
    shareNodesButton->enable();
  return 1;
}

edtG_OffsetLayersDB::Entries edtG_OffsetLayersDB::readEntries() const {
  Entries e;
  e.thickness = edtG_OffsetEntry::realOf(*thicknessField);
  e.layers = edtG_OffsetEntry::integerOf(*layersField);
  e.initialOffset = edtG_OffsetEntry::realOf(*initialOffsetField);
  e.name = setNameField->getText().text();
  return e;
}

edtG_OffsetReply::Widgets edtG_OffsetLayersDB::widgetsOf(const Entries& e) const {
  edtG_OffsetReply::Widgets w;
  w.noDirection = noDirection;
  w.direction = directionBox->getCurrentButton();
  w.thicknessEnabled = thicknessField->isEnabled();
  w.thickness = e.thickness.value;
  w.layers = static_cast<int>(e.layers.value);
  w.initialOffsetEnabled = initialOffsetField->isEnabled();
  w.initialOffsetChecked = initialOffsetField->getCheck() == TRUE;
  w.initialOffset = e.initialOffset.value;
  w.constantThickness = checked(constantThicknessButton);
  w.shareNodesEnabled = shareNodesButton->isEnabled();
  w.shareNodesChecked = checked(shareNodesButton);
  w.deleteBaseShown = deleteBaseButton->shown();
  w.deleteBaseChecked = checked(deleteBaseButton);
  w.layerSets = checked(layerSetsButton);
  w.name = e.name;
  return w;
}

omu_PrimTuple edtG_OffsetLayersDB::getUserData() { return replyOf(readEntries()); }

bool edtG_OffsetLayersDB::validateValues() { return passes(valueError(readEntries())); }

atr_String edtG_OffsetLayersDB::nameError(const Entries& e) const {
  edtG_OffsetMeshForm* f = form;
  return edtG_OffsetChecks::nameError(
      kind.checks, nameWanted(), checked(layerSetsButton), e.name,
      [f](const std::string& n) { return f && f->setNameExists(atr_String::Format("%s", n.c_str())); });
}

bool edtG_OffsetLayersDB::passes(const atr_String& error) {
  if (error.IsEmpty()) return true;
  KUIMessageDialog::error(this, error, nullptr, 0);
  return false;
}

bool edtG_OffsetLayersDB::isShownDialog() const {
  return form && form->isActive() && form->currentDialog() == this && shown();
}

// The entries read once; the name, then the values; at most one note; then the commit of the
// values checked, once a run: the form takes the dialog down before the kernel hears them.
long edtG_OffsetLayersDB::okBtnPressed() {
  if (!isShownDialog()) return 0;
  const Entries entries = readEntries();
  if (!passes(nameError(entries)) || !passes(valueError(entries))) return 0;
  const edtG_OffsetChecks::Note note = noteFor(entries);
  if (note != edtG_OffsetChecks::NO_NOTE) {
    showNote(note);
    return 0;
  }
  takeNoteDown();
  form->sendValues(replyOf(entries));
  return 1;
}

// The sharp-edge warning comes with the procedure's highlight of the edges.
void edtG_OffsetLayersDB::showNote(edtG_OffsetChecks::Note note) {
  const bool sharpEdges = note == edtG_OffsetChecks::SHARP_EDGES_NOTE;
  if (sharpEdges) form->showSharpEdges();
  pendingWarning = sharpEdges ? SHARP_EDGES_PENDING : ZERO_THICKNESS_PENDING;
  noteRun = run;
  warningDialog->create();
  warningDialog->showMessage(
      text(sharpEdges ? edtG_OffsetChecks::SHARP_EDGES_TEXT : edtG_OffsetChecks::ZERO_THICKNESS_TEXT));
}

// Hidden and its window destroyed, none of its buttons can be pressed.
void edtG_OffsetLayersDB::takeNoteDown() {
  if (!warningDialog) return;
  if (warningDialog->shown()) warningDialog->hide();
  if (warningDialog->id()) warningDialog->destroy();
}

// The moment of the dialog is over (it resets or goes down): its note and its errors go.
void edtG_OffsetLayersDB::takeMessagesDown() {
  takeNoteDown();
  KUIMessageDialog::withdraw(this);
}

long edtG_OffsetLayersDB::cancelBtnPressed() {
  takeNoteDown();
  if (form) form->cancel(nullptr, 0);
  return 1;
}

void edtG_OffsetLayersDB::processUpdates() {}

void edtG_OffsetLayersDB::onWarningClosed(void* dialog, unsigned int id) {
  edtG_OffsetLayersDB* self = static_cast<edtG_OffsetLayersDB*>(dialog);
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

// "Continue" accepts the note of this run and presses OK again, after cancelling the modes
// started above the procedure (so that the values reach it; the loop ends as well when a cancel
// does nothing, and a stack without the procedure is left alone). A "Continue" from another
// run, or for a dialog no longer shown, answers nothing.
void edtG_OffsetLayersDB::warningClosed(unsigned int id) {
  if (id == edtG_WarningWithBackupDB::ID_GO_BACK) return;
  if (noteRun != run || !isShownDialog()) return;
  if (pendingWarning == SHARP_EDGES_PENDING) sharpEdgesAccepted = true;
  if (pendingWarning == ZERO_THICKNESS_PENDING) zeroThicknessAccepted = true;
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  const cow_String procedure(kind.procedure);
  while (stack.Contains(procedure) && stack.TopModeName() != procedure)
    if (!stack.CancelTopMode()) break;
  okBtnPressed();
}
