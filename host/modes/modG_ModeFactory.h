#ifndef MODG_MODEFACTORY_H
#define MODG_MODEFACTORY_H

#include "modes/modC_ModeFactory.h"

class KUIForm;
class KUIGuiMode;
class KUIDialog;

// A mode factory of the GUI side: also makes forms and dialogs of a library's modes.
class modG_ModeFactory : public modC_ModeFactory {
public:
  ~modG_ModeFactory() override;
  virtual KUIForm* MakeForm(const cow_String& modeName) = 0;
  virtual KUIDialog* MakeDialog(const cow_String& dialogName, KUIGuiMode* mode) = 0;
  virtual bool OwnsMode(const cow_String& modeName) const = 0;
};

#endif
