/*
 * Builds a mode installer marked as remote, a flag that start hands to the kernel.
 */
#include "modes/mmgG_RemoteModeInstaller.h"

mmgG_RemoteModeInstaller::mmgG_RemoteModeInstaller(const char* n, ModeTypeEnm t, Callback sc, void* sd, Callback ec,
                                                   void* ed)
    : mmgG_ModeInstaller(true, n, t, sc, sd, ec, ed) {}
