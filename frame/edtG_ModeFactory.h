#ifndef EDTG_MODEFACTORY_H
#define EDTG_MODEFACTORY_H

#include "modes/modG_ModeFactory.h"

// The module's mode factory, registered under "edt". It makes nothing itself; its flag
// follows the toolset's activation.
class edtG_ModeFactory : public modG_ModeFactory {
public:
  edtG_ModeFactory() = default;
  ~edtG_ModeFactory() override;
  KUIForm* MakeForm(const cow_String& modeName) override;
  KUIDialog* MakeDialog(const cow_String& dialogName, KUIGuiMode* mode) override;
  bool OwnsMode(const cow_String& modeName) const override;

  void setActivated(bool value) { activated = value; }
  bool isActivated() const { return activated; }

private:
  bool activated = false;
};

#endif
