#ifndef MMGG_INSTALLERTABLE_H
#define MMGG_INSTALLERTABLE_H

#include "modes/mmgG_InstallerSlot.h"
#include "modes/mmgG_RemoteModeInstaller.h"

#include <cstring>

// The one list of the modes a toolset registers: each row names a mode, its type and the
// member slot of the toolset that holds its installer. Construction order, teardown order,
// lookup by name and the names themselves all come from the rows.
template <class Toolset, class Installer = mmgG_RemoteModeInstaller>
class mmgG_InstallerTable {
public:
  struct Row {
    const char* name;
    mmgG_ModeInstaller::ModeTypeEnm type;
    mmgG_InstallerSlot<Installer> Toolset::*slot;
  };

  template <int N>
  constexpr mmgG_InstallerTable(const Row (&table)[N]) : rows(table), count(N) {}

  int size() const { return count; }
  const char* name(int i) const { return i >= 0 && i < count ? rows[i].name : nullptr; }

  // Builds the installers first to last.
  void installAll(Toolset& toolset) const {
    for (int i = 0; i < count; ++i) (toolset.*rows[i].slot).install(rows[i].name, rows[i].type);
  }
  // Removes them last to first.
  void removeAll(Toolset& toolset) const {
    for (int i = count - 1; i >= 0; --i) (toolset.*rows[i].slot).remove();
  }
  // The installer of the named mode, or null.
  Installer* find(Toolset& toolset, const char* modeName) const {
    if (!modeName) return nullptr;
    for (int i = 0; i < count; ++i)
      if (std::strcmp(rows[i].name, modeName) == 0) return (toolset.*rows[i].slot).get();
    return nullptr;
  }
  // Calls f with each installer that exists, first to last.
  template <class F>
  void forEach(Toolset& toolset, F f) const {
    for (int i = 0; i < count; ++i)
      if (Installer* installer = (toolset.*rows[i].slot).get()) f(*installer);
  }

private:
  const Row* rows;
  int count;
};

#endif
