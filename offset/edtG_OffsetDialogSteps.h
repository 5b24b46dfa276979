#ifndef EDTG_OFFSETDIALOGSTEPS_H
#define EDTG_OFFSETDIALOGSTEPS_H

#include "values/atr_String.h"
#include "values/omu_PrimTuple.h"

#include <fx.h>

#include <functional>
#include <string>

class KUIDialog;
class KUIRadioBox;
class KUITextField;
class KUIVerticalAligner;
class edtG_OffsetMeshForm;
class edtG_WarningWithBackupDB;

// What the solid and the shell layers dialogs do the same way, each with its own widgets:
// building the parts of their window they share, and the end of their OK button (showing a
// note, taking it down, committing once, going on after "Continue"). The decisions themselves
// are edtG_OffsetChecks and edtG_OffsetReply.
//
// The rules the end of OK keeps: a note (the sharp-edge warning, the zero-thickness note)
// belongs to the show of its dialog it was given in. It goes down when the dialog commits,
// resets (each activation of the form resets it), is hidden or its form is deactivated (which
// hides the dialog), as do the errors the dialog showed, and its "Continue" acts only while
// its dialog is still the form's shown dialog in that same show. A commit comes from the
// form's shown dialog only, which goes down with it (so once per show), with the values
// checked just before it; a commit the kernel refuses brings the same show back.
class edtG_OffsetDialogSteps {
public:
  static const FXuint BUTTONS;  // OK and Cancel
  static const FXuint OPTIONS;  // fixed size, no close box
  static const FXint PAD;       // around every field and check button
  static const FXint INDENT;    // of "Separate set for each layer" (and the shell's set name)
  enum { BOTH_SIDES = 2 };      // the direction button "Both"

  // User text is only ever the argument of a format.
  static atr_String text(const char* s);
  static FXString display(const char* s);
  static void setEnabled(FXWindow* w, bool on);
  static bool checked(const FXCheckButton* b);
  static bool enabledAndChecked(const FXCheckButton* b);

  // Building. A grooved group box across the dialog: "Controls" or "Options".
  static FXGroupBox* group(FXComposite* parent, const char* label);
  // The "Offset direction:" row: a label and a radio box of three buttons, the first two
  // without text, each followed by a colour swatch that names its side (sandy brown,
  // purple), the third "Both". A swatch is an empty framed label sized by its padding, the
  // widths of five and three blanks. Alias names "Offset Direction", "Brown", "Green", "Both".
  static FXHorizontalFrame* directionRow(FXComposite* parent, FXObject* target, FXSelector id, KUIRadioBox*& box,
                                         FXRadioButton* buttons[3], FXLabel* swatches[2]);
  // Shows the three buttons and the second swatch, or hides them (the first swatch stays).
  static void showDirectionChoice(FXRadioButton* const buttons[3], FXLabel* secondSwatch, bool shown);
  // The aligner that lines up the number of layers and the thickness or distance.
  static KUIVerticalAligner* aligner(FXComposite* parent);
  // A number field (KUITEXTFIELD_REAL or KUITEXTFIELD_INTEGER) of the controls' width.
  static KUITextField* numberField(FXComposite* parent, const char* label, FXObject* target, FXSelector id,
                                   FXuint kind);
  // "Specify initial offset (+/-): " with its check button; field and button send target id.
  static KUITextField* initialOffsetField(FXComposite* parent, FXObject* target, FXSelector id);
  // The set name field, without a target.
  static KUITextField* nameField(FXComposite* parent, const char* label);
  // A check button, sending target id when target is given; padded by PAD or FOX's default.
  static FXCheckButton* checkButton(FXComposite* parent, const char* label, FXObject* target, FXSelector id,
                                    bool padded);
  // The note at the foot of both dialogs.
  static void noUndoNote(FXComposite* parent);

  // The procedure's flags into the two; an empty tuple, or one that cannot be read, changes nothing.
  static void readFlags(const omu_PrimTuple& data, bool& noDirection, bool& hasSharpEdges);
  // True for an empty error; else shows it over owner and gives false.
  static bool passes(FXWindow* owner, const atr_String& error);
  // Whether a set of that name exists in form (none without a form).
  static std::function<bool(const std::string&)> nameTakenIn(edtG_OffsetMeshForm* form);

  // Whether dialog is the one form shows now.
  static bool isShownDialogOf(const edtG_OffsetMeshForm* form, const KUIDialog* dialog);
  // Makes the warning dialog's window again and shows text in it.
  static void showNote(edtG_WarningWithBackupDB* warning, const char* text);
  // Hides the warning dialog and destroys its window, so that none of its buttons can be pressed.
  static void takeNoteDown(edtG_WarningWithBackupDB* warning);
  // The moment of dialog is over (it resets or goes down): its note and the errors it showed go.
  static void takeMessagesDown(KUIDialog* dialog, edtG_WarningWithBackupDB* warning);
  // Commits dialog's values through form, which takes the dialog down before the kernel hears
  // them (and brings it back as it was when the kernel refuses them, the failure going on to
  // the caller): nothing when dialog is not the form's shown dialog. The note goes down first.
  // Gives what okBtnPressed gives: 1 when sent, else 0.
  static long commit(KUIDialog* dialog, edtG_OffsetMeshForm* form, edtG_WarningWithBackupDB* warning);
  // Hides the warning and cancels the form's procedure.
  static long cancel(edtG_WarningWithBackupDB* warning, edtG_OffsetMeshForm* form);
  // After "Continue": cancels the top mode while procedure is on the host's mode stack but
  // not on top, so that the values reach it. Ends as well when a cancel does nothing (a mode
  // refuses, or none is left); a stack without procedure is left alone.
  static void cancelModesAbove(const char* procedure);
  // Runs step for the warning dialog's button; an error is shown over owner, never thrown.
  static void guardWarningClosed(FXWindow* owner, const std::function<void()>& step);
};

#endif
