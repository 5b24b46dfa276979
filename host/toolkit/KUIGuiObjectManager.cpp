/*
 * Registers forms and widgets without creating either. The destructor deletes the widgets but only
 * tells the forms that their owner is gone, so they no longer call removeForm.
 */
#include "toolkit/KUIGuiObjectManager.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIForm.h"

#include <algorithm>

FXIMPLEMENT(KUIGuiObjectManager, FXObject, nullptr, 0)

KUIGuiObjectManager::KUIGuiObjectManager() = default;

// The widgets made for this manager leave with it, so none keeps a target that is gone.
KUIGuiObjectManager::~KUIGuiObjectManager() {
  // Each widget leaves the list before it is deleted, because its destructor may call
  // forgetWidget, which erases from the same list; a range loop would break there.
  while (!widgets.empty()) {
    FXWindow* w = widgets.back();
    widgets.pop_back();
    KUIAliasMap::instance()->forgetTree(w);
    delete w;
  }
  for (KUIForm* form : formList) form->ownerGone();
}

KUIForm* KUIGuiObjectManager::getForm(const FXString& name) {
  for (KUIForm* form : formList)
    if (name == form->getClassName()) return form;
  return nullptr;
}

void KUIGuiObjectManager::addForm(KUIForm* form) {
  if (form) formList.push_back(form);
}

void KUIGuiObjectManager::removeForm(KUIForm* form) {
  formList.erase(std::remove(formList.begin(), formList.end(), form), formList.end());
}

void KUIGuiObjectManager::adoptWidget(FXWindow* widget) {
  if (widget) widgets.push_back(widget);
}

void KUIGuiObjectManager::forgetWidget(FXWindow* widget) {
  widgets.erase(std::remove(widgets.begin(), widgets.end(), widget), widgets.end());
}
