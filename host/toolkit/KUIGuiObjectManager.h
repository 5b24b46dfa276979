#ifndef KUIGUIOBJECTMANAGER_H
#define KUIGUIOBJECTMANAGER_H

#include <fx.h>

#include <vector>

class KUIForm;

// Keeps the forms a toolset owns, answers them by name, and owns the widgets
// (toolbox groups, menu commands) made with it as owner.
class KUIGuiObjectManager : public FXObject {
  FXDECLARE(KUIGuiObjectManager)
public:
  KUIGuiObjectManager();
  ~KUIGuiObjectManager() override;

  // The form whose class is called name; null when this manager has none.
  virtual KUIForm* getForm(const FXString& name);

  void addForm(KUIForm* form);
  void removeForm(KUIForm* form);
  const std::vector<KUIForm*>& forms() const { return formList; }

  void adoptWidget(FXWindow* widget);
  void forgetWidget(FXWindow* widget);

private:
  std::vector<KUIForm*> formList;
  std::vector<FXWindow*> widgets;
};

#endif
