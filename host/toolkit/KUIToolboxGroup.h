#ifndef KUITOOLBOXGROUP_H
#define KUITOOLBOXGROUP_H

#include <fx.h>

class KUIGuiObjectManager;

// A group of tool buttons in the host's toolbox, owned by (and deleted with) its toolset.
class KUIToolboxGroup : public FXHorizontalFrame {
  FXDECLARE(KUIToolboxGroup)
public:
  explicit KUIToolboxGroup(KUIGuiObjectManager* owner);
  ~KUIToolboxGroup() override;
protected:
  KUIToolboxGroup() = default;
private:
  KUIGuiObjectManager* owner = nullptr;
};

#endif
