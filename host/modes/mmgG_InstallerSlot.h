#ifndef MMGG_INSTALLERSLOT_H
#define MMGG_INSTALLERSLOT_H

#include "modes/mmgG_ModeInstaller.h"

#include <optional>

// A toolset's member that holds one mode installer by value. The slot starts empty; the
// toolset's installer table builds and removes the installers in the table's order.
template <class Installer>
class mmgG_InstallerSlot {
public:
  // Registers the mode name with type and no callbacks.
  void install(const char* name, mmgG_ModeInstaller::ModeTypeEnm type) {
    installer.emplace(name, type, nullptr, nullptr, nullptr, nullptr);
  }
  void remove() { installer.reset(); }
  // The installer, or null while the slot is empty.
  Installer* get() { return installer ? &*installer : nullptr; }

private:
  std::optional<Installer> installer;
};

#endif
