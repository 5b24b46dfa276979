/*
 * Tracks every living mode installer in one list and drives a mode through start, activation and
 * end. Each step is reported to a single observer, if one is set; start also puts the mode on the
 * stack and tells the installed kernel, while deactivate runs the end callback.
 */
#include "modes/mmgG_ModeInstaller.h"
#include "modes/kerC_Kernel.h"
#include "modes/mmgG_ModeStack.h"
#include "toolkit/KUIToolsetGui.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
std::vector<mmgG_ModeInstaller*>& registered() {
  static std::vector<mmgG_ModeInstaller*> list;
  return list;
}
mmgG_ModeInstaller::Observer& observer() {
  static mmgG_ModeInstaller::Observer fn;
  return fn;
}
}

mmgG_ModeInstaller::mmgG_ModeInstaller(const char* n, ModeTypeEnm t, Callback sc, void* sd, Callback ec, void* ed)
    : mmgG_ModeInstaller(false, n, t, sc, sd, ec, ed) {}

mmgG_ModeInstaller::mmgG_ModeInstaller(bool isRemote, const char* n, ModeTypeEnm t, Callback sc, void* sd, Callback ec,
                                       void* ed)
    : name(n),
      owner(KUIToolsetGui::NameBeingBuilt().text()),
      type(t),
      startCallback(sc),
      startData(sd),
      endCallback(ec),
      endData(ed),
      remote(isRemote) {
  // Registered before the observer hears of it, so Find already works inside the Constructed
  // event. When the observer throws, the destructor does not run for this object, so the entry
  // must be taken out by hand or the list would keep a dangling pointer.
  registered().push_back(this);
  try {
    notify(Constructed);
  } catch (...) {
    unregister();
    throw;
  }
}

mmgG_ModeInstaller::~mmgG_ModeInstaller() {
  unregister();
  notify(Destroyed);
}

void mmgG_ModeInstaller::unregister() {
  auto& list = registered();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// A start that fails takes its mode off the stack again before the failure goes on.
void mmgG_ModeInstaller::start() {
  // Pushed first, so the observer, the start callback and the kernel all find the mode already on
  // the stack.
  mmgG_ModeStack::Instance().Push(name);
  try {
    notify(Started);
    if (startCallback) startCallback(startData);
    if (kerC_Kernel* kernel = kerC_Kernel::Installed()) kernel->procedureStarted(name, owner, remote);
  } catch (...) {
    mmgG_ModeStack::Instance().Pop(name);
    throw;
  }
}

void mmgG_ModeInstaller::activate() {
  active = true;
  notify(Activated);
}

void mmgG_ModeInstaller::deactivate() {
  // Cleared first, so the observer and the end callback both see IsActive false.
  active = false;
  notify(Deactivated);
  if (endCallback) endCallback(endData);
}

void mmgG_ModeInstaller::SetObserver(Observer fn) { observer() = std::move(fn); }

mmgG_ModeInstaller* mmgG_ModeInstaller::Find(const cow_String& modeName, const cow_String& toolset) {
  const auto& list = registered();
  // Newest first, so a later installer hides an earlier one of the same name and toolset.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->name == modeName && (*it)->owner == toolset) return *it;
  return nullptr;
}

void mmgG_ModeInstaller::notify(Event event) const {
  if (observer()) observer()(event, *this);
}
