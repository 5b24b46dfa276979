#ifndef EDTG_INITIALIZE_H
#define EDTG_INITIALIZE_H

#include "frame/edtG_Export.h"

// The module's library entry points. Only the first initialize and the finalize that
// balances it do work; count is the host's tally, raised and lowered once by those calls.
EDTG_EXPORT void edtG_initialize(int& count);
EDTG_EXPORT void edtG_finalize(int& count);

#endif
