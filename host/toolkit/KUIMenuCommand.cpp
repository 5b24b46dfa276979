/*
 * Signs the menu entry on with its manager and off again when deleted, so the manager never
 * deletes it twice.
 */
#include "toolkit/KUIMenuCommand.h"
#include "toolkit/KUIGuiObjectManager.h"
#include "toolkit/KUIText.h"

FXIMPLEMENT(KUIMenuCommand, FXMenuCommand, nullptr, 0)

KUIMenuCommand::KUIMenuCommand(KUIGuiObjectManager* o, FXComposite* parent, const atr_String& label, FXIcon* icon,
                               FXObject* target, FXSelector sel)
    : FXMenuCommand(parent, KUIText::display(label.Text()), icon, target, sel), owner(o) {
  if (owner) owner->adoptWidget(this);
  // An entry added to a menu that already exists must be created here.
  if (parent->id()) create();
}

KUIMenuCommand::~KUIMenuCommand() {
  if (owner) owner->forgetWidget(this);
}
