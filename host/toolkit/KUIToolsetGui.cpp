/*
 * Keeps a registry of live toolsets and supplies the default behaviour that concrete toolsets
 * override. Construction adds the object to the list and destruction removes it, so Toolsets()
 * holds no dead pointers. Menu objects, toolbar groups and toolbox groups are all handed to the
 * inherited adoptWidget.
 */
#include "toolkit/KUIToolsetGui.h"
#include "modes/mmgG_ModeInstaller.h"

#include <algorithm>

FXIMPLEMENT(KUIToolsetGui, KUIGuiObjectManager, nullptr, 0)

namespace {
// The list is built on first use, so toolsets that are themselves static objects can register
// whatever the initialization order.
std::vector<KUIToolsetGui*>& toolsets() {
  static std::vector<KUIToolsetGui*> list;
  return list;
}
}

// Registers an unnamed toolset and leaves the installers' registering owner as it was.
KUIToolsetGui::KUIToolsetGui() { toolsets().push_back(this); }

// Installers made while this toolset's members are constructed belong to it.
KUIToolsetGui::KUIToolsetGui(const FXString& n) : name(n) {
  toolsets().push_back(this);
  mmgG_ModeInstaller::SetRegisteringOwner(cow_String(n.text()));
}

KUIToolsetGui::~KUIToolsetGui() {
  auto& list = toolsets();
  // The erase keeps the remaining toolsets in creation order.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<KUIToolsetGui*>& KUIToolsetGui::Toolsets() { return toolsets(); }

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
