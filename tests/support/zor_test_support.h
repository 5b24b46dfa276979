#ifndef ZOR_TEST_SUPPORT_H
#define ZOR_TEST_SUPPORT_H

#include "toolkit/KUIApp.h"

// The application every test program runs under (created by the shared main).
KUIApp& zorTestApp();
// Runs pending events, the GUI update pass and the data dialogs' updates.
void settle();
// Runs the event loop for about ms milliseconds (timers included).
void pumpFor(int ms);

#endif
