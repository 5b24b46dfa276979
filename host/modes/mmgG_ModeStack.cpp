/*
 * Keeps the running modes in a vector whose back is the top. Each push gets a fresh serial, which
 * tells apart two entries of the same name.
 */
#include "modes/mmgG_ModeStack.h"
#include "modes/kerC_Kernel.h"

#include <utility>

mmgG_ModeStack& mmgG_ModeStack::Instance() {
  static mmgG_ModeStack stack;
  return stack;
}

void mmgG_ModeStack::Push(const cow_String& mode) { Push(mode, CancelAction()); }

void mmgG_ModeStack::Push(const cow_String& mode, CancelAction onCancel) {
  modes.push_back({mode, std::move(onCancel), nextSerial++});
}

bool mmgG_ModeStack::Pop(const cow_String& name) {
  if (modes.empty()) return false;
  if (!name.IsEmpty() && modes.back().name != name) return false;
  modes.pop_back();
  return true;
}

cow_String mmgG_ModeStack::TopModeName() const { return modes.empty() ? cow_String() : modes.back().name; }

bool mmgG_ModeStack::CancelTopMode() {
  if (modes.empty()) return false;
  // A copy, because a push or pop inside the action may invalidate a reference into the vector.
  Mode top = modes.back();
  // The action may push or pop modes itself: the mode is found again by its serial.
  if (top.onCancel && !top.onCancel()) return false;
  // If the action of serial 3 pushed serial 4, only 3 goes and 4 stays. If the action popped its
  // own mode, nothing matches and the kernel is still told.
  for (auto it = modes.begin(); it != modes.end(); ++it) {
    if (it->serial != top.serial) continue;
    modes.erase(it);
    break;
  }
  if (kerC_Kernel* kernel = kerC_Kernel::Installed()) kernel->modeCancelled(top.name);
  return true;
}

bool mmgG_ModeStack::Contains(const cow_String& name) const {
  for (const Mode& m : modes)
    if (m.name == name) return true;
  return false;
}
