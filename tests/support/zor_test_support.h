#ifndef ZOR_TEST_SUPPORT_H
#define ZOR_TEST_SUPPORT_H

#include "toolkit/KUIApp.h"

// The application every test program runs under (created by the shared main).
KUIApp& zorTestApp();
// Runs pending events, the GUI update pass and the data dialogs' updates.
void settle();
// Fires target's pending timeout id now, as the event loop does when it falls due: the
// timeout leaves the queue, then target gets SEL_TIMEOUT. False when none was pending.
bool fireTimeout(FXObject* target, FXSelector id);

#endif
