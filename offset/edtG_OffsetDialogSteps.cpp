/*
 * Builds the widgets that two offset dialogs have in common and runs the closing steps of their
 * buttons. The functions are static and keep no state between calls: the dialog, its form and its
 * warning window come in as arguments, and new widgets go back as pointers for the caller to keep.
 * Labels pass through text or display on their way into a widget. On the way out, passes stops at
 * an error, showNote puts up a note, and commit checks that the dialog is still the shown one,
 * removes the note and only then has the form send the values.
 */
#include "offset/edtG_OffsetDialogSteps.h"
#include "offset/edtG_OffsetFlags.h"
#include "offset/edtG_OffsetMeshForm.h"
#include "offset/edtG_WarningWithBackupDB.h"

#include "modes/mmgG_ModeStack.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUINote.h"
#include "toolkit/KUIRadioBox.h"
#include "toolkit/KUIText.h"
#include "toolkit/KUITextField.h"
#include "toolkit/KUIVerticalAligner.h"

#include <exception>

namespace {
const FXuint GROUP_OPTIONS = FRAME_GROOVE | LAYOUT_FILL_X;
const FXuint DIRECTION_OPTIONS = RADIOBUTTON_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT;
const FXuint SWATCH_OPTIONS = LABEL_NORMAL | JUSTIFY_LEFT | FRAME_LINE | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT;
const FXint GROUP_PAD = 4;
const FXint SPACING = 4;
const FXint NUMBER_COLUMNS = 12;
const FXint NAME_COLUMNS = 17;
// Without created fonts (a dialog built before the application) a blank counts this wide.
const FXint BLANK_FALLBACK = 3;

// Pixel width of n blanks in the application's normal font.
FXint blanksWidth(FXApp* app, const char* blanks, FXint n) {
  FXFont* font = app ? app->getNormalFont() : nullptr;
  // A FOX font has no id until it is created on the display, and its text cannot be measured
  // before that. Five blanks then count 5 * 3 = 15 pixels and three count 9.
  if (!font || !font->id()) return n * BLANK_FALLBACK;
  return font->getTextWidth(blanks, n);
}

// The button gets no target of its own; the target and selector of the row are given to the radio
// box around it. Only the left padding varies, which sets a button apart from the swatch before
// it.
FXRadioButton* directionButton(KUIRadioBox* box, const char* label, FXint padLeft, const char* alias) {
  const FXint pad = edtG_OffsetDialogSteps::PAD;
  FXRadioButton* button = new FXRadioButton(box, edtG_OffsetDialogSteps::display(label), nullptr, 0,
                                            DIRECTION_OPTIONS, 0, 0, 0, 0, padLeft, pad, pad, pad);
  KUIAliasMap::instance()->setName(button, alias);
  return button;
}

FXLabel* swatch(KUIRadioBox* box, const char* colour, FXint w5, FXint w3) {
  // With no text or icon, the padding alone gives the label its area: at the fallback widths of 15
  // and 9 it is 30 pixels wide and 18 high inside the frame.
  FXLabel* label = new FXLabel(box, FXString::null, nullptr, SWATCH_OPTIONS, 0, 0, 0, 0, w5, w5, w3, w3);
  label->setBackColor(fxcolorfromname(colour));
  return label;
}
}  // namespace

const FXuint edtG_OffsetDialogSteps::BUTTONS = KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL;
const FXuint edtG_OffsetDialogSteps::OPTIONS = KUIDialog::OPTION_FIXED_SIZE | KUIDialog::OPTION_NO_CLOSE;
const FXint edtG_OffsetDialogSteps::PAD = 2;
const FXint edtG_OffsetDialogSteps::INDENT = 20;

// Passing s as an argument keeps a percent sign in it from being read as a conversion.
atr_String edtG_OffsetDialogSteps::text(const char* s) { return atr_String::Format("%s", s); }

FXString edtG_OffsetDialogSteps::display(const char* s) { return KUIText::display(text(s).Text()); }

void edtG_OffsetDialogSteps::setEnabled(FXWindow* w, bool on) {
  if (on)
    w->enable();
  else
    w->disable();
}

// A FOX check button can also be in the state MAYBE; comparing with TRUE counts that as not
// checked.
bool edtG_OffsetDialogSteps::checked(const FXCheckButton* b) { return b->getCheck() == TRUE; }

// A button keeps its check mark while disabled, so the mark alone does not tell whether the option
// applies.
bool edtG_OffsetDialogSteps::enabledAndChecked(const FXCheckButton* b) { return b->isEnabled() && checked(b); }

FXGroupBox* edtG_OffsetDialogSteps::group(FXComposite* parent, const char* label) {
  return new FXGroupBox(parent, display(label), GROUP_OPTIONS, 0, 0, 0, 0, GROUP_PAD, GROUP_PAD, GROUP_PAD, GROUP_PAD,
                        SPACING, SPACING);
}

// Fills box, buttons and swatches for the caller. The children are packed from the left in the
// order they are made, so each swatch must be built right after its button to stand beside it.
FXHorizontalFrame* edtG_OffsetDialogSteps::directionRow(FXComposite* parent, FXObject* target, FXSelector id,
                                                        KUIRadioBox*& box, FXRadioButton* buttons[3],
                                                        FXLabel* swatches[2]) {
  FXHorizontalFrame* frame = new FXHorizontalFrame(parent, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  KUIAliasMap::instance()->setName(frame, "Offset Direction");
  new FXLabel(frame, display("Offset direction:"), nullptr, LABEL_NORMAL, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  box = new KUIRadioBox(frame, text(""), target, id, 0, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  const FXint w5 = blanksWidth(parent->getApp(), "     ", 5);
  const FXint w3 = blanksWidth(parent->getApp(), "   ", 3);
  buttons[0] = directionButton(box, "", PAD, "Brown");
  swatches[0] = swatch(box, "SandyBrown", w5, w3);
  buttons[1] = directionButton(box, "", w5, "Green");
  swatches[1] = swatch(box, "Purple", w5, w3);
  buttons[2] = directionButton(box, "Both", w5, "Both");
  return frame;
}

void edtG_OffsetDialogSteps::showDirectionChoice(FXRadioButton* const buttons[3], FXLabel* secondSwatch, bool shown) {
  FXWindow* choice[4] = {buttons[0], buttons[1], buttons[2], secondSwatch};
  for (FXWindow* w : choice) {
    if (shown)
      w->show();
    else
      w->hide();
  }
}

KUIVerticalAligner* edtG_OffsetDialogSteps::aligner(FXComposite* parent) {
  return new KUIVerticalAligner(parent, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
}

KUITextField* edtG_OffsetDialogSteps::numberField(FXComposite* parent, const char* label, FXObject* target,
                                                  FXSelector id, FXuint kind) {
  return new KUITextField(parent, NUMBER_COLUMNS, text(label), target, id, kind, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
}

KUITextField* edtG_OffsetDialogSteps::initialOffsetField(FXComposite* parent, FXObject* target, FXSelector id) {
  KUITextField* field = numberField(parent, "Specify initial offset (+/-): ", target, id,
                                    KUITEXTFIELD_REAL | KUITEXTFIELD_CHECKBUTTON);
  // The check button inside the field has a target and selector separate from the field's; without
  // these two calls, toggling it would not reach the dialog's handler.
  field->setCheckButtonTarget(target);
  field->setCheckButtonSelector(id);
  return field;
}

KUITextField* edtG_OffsetDialogSteps::nameField(FXComposite* parent, const char* label) {
  return new KUITextField(parent, NAME_COLUMNS, text(label), nullptr, 0, KUITEXTFIELD_TEXT, 0, 0, 0, 0, PAD, PAD, PAD,
                          PAD);
}

FXCheckButton* edtG_OffsetDialogSteps::checkButton(FXComposite* parent, const char* label, FXObject* target,
                                                   FXSelector id, bool padded) {
  // Leaving the padding arguments out lets FOX's defaults apply.
  if (!padded) return new FXCheckButton(parent, display(label), target, id, CHECKBUTTON_NORMAL);
  return new FXCheckButton(parent, display(label), target, id, CHECKBUTTON_NORMAL, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
}

void edtG_OffsetDialogSteps::noUndoNote(FXComposite* parent) {
  new KUINote(parent, text("There is no undo support for this operation."), KUINOTE_PREFIXED);
}

void edtG_OffsetDialogSteps::readFlags(const omu_PrimTuple& data, bool& noDirection, bool& hasSharpEdges) {
  if (data.Length() == 0) return;
  // Reading into a local first means both results change together or not at all, so a failed read
  // leaves the caller's earlier flags in force. The reason in why and the solid flag are not
  // passed on.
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
  // The lambda holds the bare form pointer, so it must not be called after the form is gone.
  return [form](const std::string& n) { return form && form->setNameExists(atr_String::Format("%s", n.c_str())); };
}

bool edtG_OffsetDialogSteps::isShownDialogOf(const edtG_OffsetMeshForm* form, const KUIDialog* dialog) {
  // The pointer tests come first because the later ones dereference form and dialog.
  return form && dialog && form->isActive() && form->currentDialog() == dialog && dialog->shown();
}

void edtG_OffsetDialogSteps::showNote(edtG_WarningWithBackupDB* warning, const char* note) {
  // takeNoteDown destroys the window, so it has to be created again before a message can be shown
  // in it.
  warning->create();
  warning->showMessage(text(note));
}

void edtG_OffsetDialogSteps::takeNoteDown(edtG_WarningWithBackupDB* warning) {
  if (!warning) return;
  if (warning->shown()) warning->hide();
  // The id is 0 once the window is destroyed, so taking the same note down twice does no harm.
  if (warning->id()) warning->destroy();
}

void edtG_OffsetDialogSteps::takeMessagesDown(KUIDialog* dialog, edtG_WarningWithBackupDB* warning) {
  takeNoteDown(warning);
  KUIMessageDialog::withdraw(dialog);
}

long edtG_OffsetDialogSteps::commit(KUIDialog* dialog, edtG_OffsetMeshForm* form, edtG_WarningWithBackupDB* warning) {
  // This test comes before anything is touched: a late call for a dialog already down or replaced
  // leaves the note and the form as they are.
  if (!isShownDialogOf(form, dialog)) return 0;
  takeNoteDown(warning);
  // If sendValues throws, the exception passes through to the caller and 1 is not returned, but
  // the note is already down.
  form->sendValues();
  return 1;
}

long edtG_OffsetDialogSteps::cancel(edtG_WarningWithBackupDB* warning, edtG_OffsetMeshForm* form) {
  takeNoteDown(warning);
  if (form) form->cancel(nullptr, 0);
  return 1;
}

void edtG_OffsetDialogSteps::cancelModesAbove(const char* procedure) {
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  const cow_String name(procedure);
  // With modes P, A, B from bottom to top and procedure P, B is cancelled, then A, and the loop
  // ends with P on top. Contains is asked again on each pass, so the loop also ends if a cancel
  // takes the procedure itself off the stack.
  while (stack.Contains(name) && stack.TopModeName() != name)
    if (!stack.CancelTopMode()) break;
}

void edtG_OffsetDialogSteps::guardWarningClosed(FXWindow* owner, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    // The exception's text goes in as an argument, never as the format, since it may contain
    // percent signs.
    KUIMessageDialog::error(owner, atr_String::Format("The offset values could not be sent: %s", e.what()), nullptr,
                            0);
  } catch (...) {
    KUIMessageDialog::error(owner, text("The offset values could not be sent."), nullptr, 0);
  }
}
