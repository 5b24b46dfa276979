#ifndef EDTG_OFFSETDIRECTIONROW_H
#define EDTG_OFFSETDIRECTIONROW_H

#include <fx.h>

class KUIRadioBox;

// The "Offset direction:" row of both offset dialogs: a label and a radio box of three
// buttons, the first two without text, each followed by a colour swatch that names its side
// (sandy brown, purple), the third "Both". A swatch is an empty framed label whose size comes
// from its padding, the widths of five and three blanks. The buttons' alias names are "Brown",
// "Green" and "Both", the row's "Offset Direction".
class edtG_OffsetDirectionRow {
public:
  enum { FIRST_SIDE = 0, SECOND_SIDE = 1, BOTH_SIDES = 2 };

  // Builds the row in parent; the radio box sends target SEL_COMMAND with sel.
  void build(FXComposite* parent, FXObject* target, FXSelector sel);
  // Shows the three buttons and the second swatch, or hides them (the first swatch stays).
  void showChoice(bool shown);

  FXHorizontalFrame* frame = nullptr;
  KUIRadioBox* box = nullptr;
  FXRadioButton* buttons[3] = {};
  FXLabel* swatches[2] = {};

private:
  FXRadioButton* buildButton(const char* text, FXint padLeft, const char* alias);
  FXLabel* buildSwatch(const char* colour, FXint w5, FXint w3);
};

#endif
