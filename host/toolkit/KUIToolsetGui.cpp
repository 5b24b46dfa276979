#include "toolkit/KUIToolsetGui.h"

#include <algorithm>

FXIMPLEMENT(KUIToolsetGui, KUIGuiObjectManager, nullptr, 0)

namespace {
std::vector<KUIToolsetGui*>& toolsets() {
  static std::vector<KUIToolsetGui*> list;
  return list;
}
FXString& nameBeingBuilt() {
  static FXString name;
  return name;
}
}

// Registers an unnamed toolset and leaves the installers' registering owner as it was.
KUIToolsetGui::KUIToolsetGui() { toolsets().push_back(this); }

KUIToolsetGui::KUIToolsetGui(const FXString& n) : name(n) {
  toolsets().push_back(this);
  nameBeingBuilt() = n;
}

KUIToolsetGui::~KUIToolsetGui() {
  auto& list = toolsets();
  // The erase keeps the remaining toolsets in creation order.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<KUIToolsetGui*>& KUIToolsetGui::Toolsets() { return toolsets(); }
const FXString& KUIToolsetGui::NameBeingBuilt() { return nameBeingBuilt(); }

void KUIToolsetGui::hide(FXuint) {}
void KUIToolsetGui::show(FXuint) {}
FXString KUIToolsetGui::getKernelInitializationCommand() const { return FXString::null; }
KUIForm* KUIToolsetGui::getProcedureForm(const FXString&) { return nullptr; }
KUIForm* KUIToolsetGui::getForm(const FXString& formName) { return KUIGuiObjectManager::getForm(formName); }
FXString KUIToolsetGui::getProcedure(const FXString&) const { return FXString::null; }
void KUIToolsetGui::addMenuObject(FXWindow* object) { adoptWidget(object); }
void KUIToolsetGui::addToolbarGroup(FXComposite* group) { adoptWidget(group); }
void KUIToolsetGui::addToolboxGroup(FXComposite* group) { adoptWidget(group); }
// Only records the state; showing or hiding anything is left to overrides.
void KUIToolsetGui::activate() { active = true; }
void KUIToolsetGui::deactivate() { active = false; }
