#include "modes/mmgG_ModeStack.h"
#include "modes/kerC_Kernel.h"

mmgG_ModeStack& mmgG_ModeStack::Instance() {
  static mmgG_ModeStack stack;
  return stack;
}

void mmgG_ModeStack::Push(const cow_String& mode) { modes.push_back(mode); }

bool mmgG_ModeStack::Pop(const cow_String& name) {
  if (modes.empty()) return false;
  if (!name.IsEmpty() && modes.back() != name) return false;
  modes.pop_back();
  return true;
}

cow_String mmgG_ModeStack::TopModeName() const { return modes.empty() ? cow_String() : modes.back(); }

bool mmgG_ModeStack::CancelTopMode() {
  if (modes.empty()) return false;
  cow_String top = modes.back();
  modes.pop_back();
  if (kerC_Kernel* kernel = kerC_Kernel::Installed()) kernel->modeCancelled(top);
  return true;
}
