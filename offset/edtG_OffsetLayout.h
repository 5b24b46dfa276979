#ifndef EDTG_OFFSETLAYOUT_H
#define EDTG_OFFSETLAYOUT_H

#include "values/atr_String.h"

#include <fx.h>

class KUIForm;
class KUITextField;
class KUIVerticalAligner;
class edtG_OffsetMeshForm;

// The layout both offset dialogs share: their buttons and options, the group boxes, the
// padding and widths of their fields, and the small widget helpers they build and read with.
// What differs between the two (labels, which widgets there are) stays in each dialog.
class edtG_OffsetLayout {
public:
  static const FXuint BUTTONS;
  static const FXuint OPTIONS;
  static const FXint PAD;
  static const FXint INDENT;
  // Below this an initial offset counts as 0.
  static const double ZERO_TOLERANCE;

  // User-visible text is only ever the argument of a format.
  static atr_String text(const char* s);
  static FXString display(const char* s);
  static void setEnabled(FXWindow* w, bool on);
  static bool checked(const FXCheckButton* b);
  static edtG_OffsetMeshForm* offsetFormOf(KUIForm* form);

  // A grooved group box across the dialog: "Controls" or "Options".
  static FXGroupBox* group(FXComposite* parent, const char* label);
  // The aligner that lines up the number of layers and the thickness or distance.
  static KUIVerticalAligner* aligner(FXComposite* parent);
  // A number field (KUITEXTFIELD_REAL or KUITEXTFIELD_INTEGER) of the controls' width.
  static KUITextField* numberField(FXComposite* parent, const char* label, FXObject* target, FXSelector id,
                                   FXuint kind);
  // "Specify initial offset (+/-): " with its check button; field and button send target id.
  static KUITextField* initialOffsetField(FXComposite* parent, FXObject* target, FXSelector id);
  // The set name field, without a target.
  static KUITextField* nameField(FXComposite* parent, const char* label);
  // The note at the foot of both dialogs.
  static void noUndoNote(FXComposite* parent);
};

#endif
