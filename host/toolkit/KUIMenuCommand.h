#ifndef KUIMENUCOMMAND_H
#define KUIMENUCOMMAND_H

#include "values/atr_String.h"

#include <fx.h>

class KUIGuiObjectManager;

// A menu entry owned by (and deleted with) its toolset; choosing it sends SEL_COMMAND
// with its message identifier to its target (identifier 0 activates a form).
class KUIMenuCommand : public FXMenuCommand {
  FXDECLARE(KUIMenuCommand)
public:
  KUIMenuCommand(KUIGuiObjectManager* owner, FXComposite* parent, const atr_String& label, FXIcon* icon,
                 FXObject* target, FXSelector sel);
  ~KUIMenuCommand() override;
protected:
  KUIMenuCommand() = default;
private:
  KUIGuiObjectManager* owner = nullptr;
};

#endif
