/*
 * Builds the row in which the user picks an offset direction, and shows or hides the choice in it.
 * build makes the frame, the radio box and then its buttons and swatches, and leaves them in
 * public members for the dialog to use. The FOX parents own the widgets, so the members are plain
 * pointers that are valid only while the dialog lives.
 */
#include "offset/edtG_OffsetDirectionRow.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIRadioBox.h"
#include "toolkit/KUIText.h"
#include "values/atr_String.h"

namespace {
const FXuint BUTTON_OPTIONS = RADIOBUTTON_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT;
const FXuint SWATCH_OPTIONS = LABEL_NORMAL | JUSTIFY_LEFT | FRAME_LINE | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT;
const FXint PAD = 2;
const FXint SPACING = 4;
// Without created fonts (a dialog built before the application) a blank counts this wide.
const FXint BLANK_FALLBACK = 3;

// Pixel width of n blanks in the application's normal font.
FXint blanksWidth(FXApp* app, const char* blanks, FXint n) {
  FXFont* font = app ? app->getNormalFont() : nullptr;
  // A font has no id before it is created, so it cannot measure yet; five blanks then count as 15
  // pixels.
  if (!font || !font->id()) return n * BLANK_FALLBACK;
  return font->getTextWidth(blanks, n);
}
}  // namespace

void edtG_OffsetDirectionRow::build(FXComposite* parent, FXObject* target, FXSelector sel) {
  frame = new FXHorizontalFrame(parent, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  KUIAliasMap::instance()->setName(frame, "Offset Direction");
  new FXLabel(frame, KUIText::display(atr_String::Format("%s", "Offset direction:").Text()), nullptr, LABEL_NORMAL, 0,
              0, 0, 0, PAD, PAD, PAD, PAD);
  // The box must exist before the calls below, because buildButton and buildSwatch make their
  // widgets inside it.
  box = new KUIRadioBox(frame, atr_String::Format("%s", ""), target, sel, 0, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  FXint w5 = blanksWidth(parent->getApp(), "     ", 5);
  FXint w3 = blanksWidth(parent->getApp(), "   ", 3);
  buttons[0] = buildButton("", PAD, "Brown");
  swatches[0] = buildSwatch("SandyBrown", w5, w3);
  buttons[1] = buildButton("", w5, "Green");
  swatches[1] = buildSwatch("Purple", w5, w3);
  buttons[2] = buildButton("Both", w5, "Both");
}

FXRadioButton* edtG_OffsetDirectionRow::buildButton(const char* text, FXint padLeft, const char* alias) {
  FXRadioButton* button = new FXRadioButton(box, KUIText::display(atr_String::Format("%s", text).Text()), nullptr, 0,
                                            BUTTON_OPTIONS, 0, 0, 0, 0, padLeft, PAD, PAD, PAD);
  // The first two buttons have no text, so the alias is the only name that tells them apart.
  KUIAliasMap::instance()->setName(button, alias);
  return button;
}

FXLabel* edtG_OffsetDirectionRow::buildSwatch(const char* colour, FXint w5, FXint w3) {
  FXLabel* swatch = new FXLabel(box, FXString::null, nullptr, SWATCH_OPTIONS, 0, 0, 0, 0, w5, w5, w3, w3);
  swatch->setBackColor(fxcolorfromname(colour));
  return swatch;
}

void edtG_OffsetDirectionRow::showChoice(bool shown) {
  FXWindow* choice[4] = {buttons[0], buttons[1], buttons[2], swatches[1]};
  for (FXWindow* w : choice) {
    // Before build has run these pointers are null, and the call then does nothing.
    if (!w) continue;
    if (shown)
      w->show();
    else
      w->hide();
  }
}
