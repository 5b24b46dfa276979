/*
 * Gives the offset dialogs their shared constants and builds their common widgets with one padding
 * and width. The builders create each widget under the parent they are given, and that parent
 * deletes it, as FOX does with child windows. numberField is the base of initialOffsetField, which
 * adds a check button reporting to the same target and id. Nothing here keeps state between calls.
 */
#include "offset/edtG_OffsetLayout.h"
#include "offset/edtG_OffsetMeshForm.h"

#include "toolkit/KUIDialog.h"
#include "toolkit/KUINote.h"
#include "toolkit/KUIText.h"
#include "toolkit/KUITextField.h"
#include "toolkit/KUIVerticalAligner.h"

namespace {
const FXuint GROUP_OPTIONS = FRAME_GROOVE | LAYOUT_FILL_X;
const FXint GROUP_PAD = 4;
const FXint SPACING = 4;
const FXint NUMBER_COLUMNS = 12;
const FXint NAME_COLUMNS = 17;
}  // namespace

const FXuint edtG_OffsetLayout::BUTTONS = KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL;
const FXuint edtG_OffsetLayout::OPTIONS = KUIDialog::OPTION_FIXED_SIZE | KUIDialog::OPTION_NO_CLOSE;
const FXint edtG_OffsetLayout::PAD = 2;
const FXint edtG_OffsetLayout::INDENT = 20;
const double edtG_OffsetLayout::ZERO_TOLERANCE = 1e-8;

// Passing s as an argument of "%s" keeps a percent sign in a label literal: "50%" stays "50%" and
// is not taken as the start of a conversion.
atr_String edtG_OffsetLayout::text(const char* s) { return atr_String::Format("%s", s); }

FXString edtG_OffsetLayout::display(const char* s) { return KUIText::display(s); }

void edtG_OffsetLayout::setEnabled(FXWindow* w, bool on) {
  if (on)
    w->enable();
  else
    w->disable();
}

bool edtG_OffsetLayout::checked(const FXCheckButton* b) { return b->getCheck() == TRUE; }

// Gives null for a null form and for a form of another class, so the result has to be tested
// before use.
edtG_OffsetMeshForm* edtG_OffsetLayout::offsetFormOf(KUIForm* form) {
  return dynamic_cast<edtG_OffsetMeshForm*>(form);
}

FXGroupBox* edtG_OffsetLayout::group(FXComposite* parent, const char* label) {
  return new FXGroupBox(parent, display(label), GROUP_OPTIONS, 0, 0, 0, 0, GROUP_PAD, GROUP_PAD, GROUP_PAD, GROUP_PAD,
                        SPACING, SPACING);
}

KUIVerticalAligner* edtG_OffsetLayout::aligner(FXComposite* parent) {
  return new KUIVerticalAligner(parent, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
}

KUITextField* edtG_OffsetLayout::numberField(FXComposite* parent, const char* label, FXObject* target, FXSelector id,
                                             FXuint kind) {
  return new KUITextField(parent, NUMBER_COLUMNS, text(label), target, id, kind, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
}

KUITextField* edtG_OffsetLayout::initialOffsetField(FXComposite* parent, FXObject* target, FXSelector id) {
  KUITextField* field = numberField(parent, "Specify initial offset (+/-): ", target, id,
                                    KUITEXTFIELD_REAL | KUITEXTFIELD_CHECKBUTTON);
  // The check button has a target and selector of its own; without these two lines, toggling it
  // would not reach the dialog's handler.
  field->setCheckButtonTarget(target);
  field->setCheckButtonSelector(id);
  return field;
}

// With no target and id 0, typing a name sends the dialog nothing; the text is there to be read
// when it is needed.
KUITextField* edtG_OffsetLayout::nameField(FXComposite* parent, const char* label) {
  return new KUITextField(parent, NAME_COLUMNS, text(label), nullptr, 0, KUITEXTFIELD_TEXT, 0, 0, 0, 0, PAD, PAD, PAD,
                          PAD);
}

void edtG_OffsetLayout::noUndoNote(FXComposite* parent) {
  new KUINote(parent, text("There is no undo support for this operation."), KUINOTE_PREFIXED);
}
