#ifndef KUITOOLSETGUI_H
#define KUITOOLSETGUI_H

#include "toolkit/KUIGuiObjectManager.h"

#include <vector>

// A toolset: a named group of forms, modes and GUI entries the host activates as a whole.
class KUIToolsetGui : public KUIGuiObjectManager {
  FXDECLARE(KUIToolsetGui)
public:
  explicit KUIToolsetGui(const FXString& name);
  ~KUIToolsetGui() override;

  const FXString& getName() const { return name; }

  virtual void hide(FXuint what = 0);
  virtual void show(FXuint what = 0);
  virtual FXString getKernelInitializationCommand() const;
  virtual KUIForm* getProcedureForm(const FXString& procedureName);
  virtual KUIForm* getForm(const FXString& name) override;
  virtual FXString getProcedure(const FXString& formName) const;
  virtual void addMenuObject(FXWindow* object);
  virtual void addToolbarGroup(FXComposite* group);
  virtual void addToolboxGroup(FXComposite* group);
  virtual void activate();
  virtual void deactivate();

  bool isActive() const { return active; }

  // The toolsets that exist now, in the order they were made.
  static const std::vector<KUIToolsetGui*>& Toolsets();
  // The name of the toolset made last with a name (empty before the first): while a toolset's
  // constructor runs, its own. What a toolset's members register then (mode installers)
  // belongs to it.
  static const FXString& NameBeingBuilt();

protected:
  KUIToolsetGui();

private:
  FXString name;
  bool active = false;
};

#endif
