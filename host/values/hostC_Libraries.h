#ifndef HOSTC_LIBRARIES_H
#define HOSTC_LIBRARIES_H

// The host libraries, in the order a plug-in initializes them.
#define HOSTC_LIBRARIES(X) X(mem) X(atr) X(Foxfox) X(omu) X(sesC) X(gsl) X(kuicom) X(modC) X(kuiwid) X(kuiinf) X(mmgG) X(rgnG)

// Their entry points. Only the first initialize and the balancing finalize of each library
// do work; the shared tally is passed along and left to its owner. This host traces their
// working calls (hostC_LibraryTrace).
#define HOSTC_DECLARE_LIBRARY(prefix)   \
  void prefix##_initialize(int& count); \
  void prefix##_finalize(int& count);
HOSTC_LIBRARIES(HOSTC_DECLARE_LIBRARY)
#undef HOSTC_DECLARE_LIBRARY

#endif
