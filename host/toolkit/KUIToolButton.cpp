/*
 * Makes a tool button that shows its icon above the display form of its label, flat or raised as
 * toolbox chooses.
 */
#include "toolkit/KUIToolButton.h"
#include "toolkit/KUIText.h"

FXIMPLEMENT(KUIToolButton, FXButton, nullptr, 0)

KUIToolButton::KUIToolButton(FXComposite* parent, const atr_String& label, FXIcon* icon, FXObject* target,
                             FXSelector sel, bool toolbox)
    : FXButton(parent, KUIText::display(label.Text()), icon, target, sel,
               (toolbox ? BUTTON_TOOLBAR | FRAME_RAISED : BUTTON_NORMAL) | ICON_ABOVE_TEXT, 0, 0, 0, 0, 2, 2, 2, 2) {
  // A parent with a window id is already realized, so a button added late must create its own
  // window.
  if (parent->id()) create();
}
