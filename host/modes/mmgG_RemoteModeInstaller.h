#ifndef MMGG_REMOTEMODEINSTALLER_H
#define MMGG_REMOTEMODEINSTALLER_H

#include "modes/mmgG_ModeInstaller.h"

// Registers a kernel procedure; start runs it in the kernel.
class mmgG_RemoteModeInstaller : public mmgG_ModeInstaller {
public:
  mmgG_RemoteModeInstaller(const char* name, ModeTypeEnm type, Callback startCallback, void* startData,
                           Callback endCallback, void* endData);
};

#endif
