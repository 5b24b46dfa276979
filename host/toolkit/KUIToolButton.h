#ifndef KUITOOLBUTTON_H
#define KUITOOLBUTTON_H

#include "values/atr_String.h"

#include <fx.h>

// A toolbox button; pressing it sends SEL_COMMAND with its message identifier to its
// target (identifier 0 activates a form). The label is "text\ttooltip"; toolbox is true for
// the flat toolbox look, false for a raised push button.
class KUIToolButton : public FXButton {
  FXDECLARE(KUIToolButton)
public:
  KUIToolButton(FXComposite* parent, const atr_String& label, FXIcon* icon, FXObject* target, FXSelector sel,
                bool toolbox);
protected:
  KUIToolButton() = default;
};

#endif
