/*
 * Calls finish from within start, so the kernel then drops it.
 */
#include "zorK_ImmediateProcedure.h"
#include "zorK_Kernel.h"

void zorK_ImmediateProcedure::start(zorK_Kernel& kernel) { kernel.finish(*this); }
