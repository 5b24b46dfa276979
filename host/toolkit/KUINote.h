#ifndef KUINOTE_H
#define KUINOTE_H

#include "values/atr_String.h"

#include <fx.h>

// Options of KUINote.
enum {
  KUINOTE_PLAIN = 0,   // The text alone
  KUINOTE_PREFIXED = 1 // The text after a bold "Note:"
};

// A line of information for the user along the bottom of its parent (in a dialog: above the
// action buttons), filling the width.
class KUINote : public FXHorizontalFrame {
  FXDECLARE(KUINote)
public:
  KUINote(FXComposite* parent, const atr_String& text, FXuint opts = KUINOTE_PREFIXED);
  ~KUINote() override;

  void create() override;

  FXString getText() const;
  void setText(const atr_String& text);
  // "Note:" or null without KUINOTE_PREFIXED.
  FXLabel* getPrefixLabel() const { return prefix; }
  FXLabel* getTextLabel() const { return label; }

protected:
  KUINote() = default;

private:
  FXLabel* prefix = nullptr;
  FXLabel* label = nullptr;
  FXFont* boldFont = nullptr;
};

#endif
