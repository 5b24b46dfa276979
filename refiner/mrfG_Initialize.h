#ifndef MRFG_INITIALIZE_H
#define MRFG_INITIALIZE_H

#include "frame/edtG_Export.h"

// The Mesh Refiner library's entry points: the first initialize and the balancing finalize
// raise and lower count once; the finalize also destroys the Mesh Refiner toolset.
EDTG_EXPORT void mrfG_initialize(int& count);
EDTG_EXPORT void mrfG_finalize(int& count);

#endif
