#ifndef HOSTC_LIBRARYTRACE_H
#define HOSTC_LIBRARYTRACE_H

#include <string>
#include <vector>

// Records the working calls of the host libraries' initializers and finalizers,
// so that a test or the sample host can see which ran, in what order and how often.
class hostC_LibraryTrace {
public:
  static void Record(const char* call, int count);
  // "mem_initialize", "rgnG_finalize", ... in the order they did their work.
  static const std::vector<std::string>& Calls();
  // The value of the shared tally each of those calls was given.
  static const std::vector<int>& CountsSeen();
  static void Clear();
  // Number of working initialize calls not yet balanced by a working finalize.
  static int Depth(const char* library);
};

// The host libraries, in the order a plug-in initializes them.
#define HOSTC_LIBRARIES(X) X(mem) X(atr) X(Foxfox) X(omu) X(sesC) X(gsl) X(kuicom) X(modC) X(kuiwid) X(kuiinf) X(mmgG) X(rgnG)

// Their entry points. Only the first initialize and the balancing finalize of each library
// do work; the shared tally is passed along and left to its owner.
#define HOSTC_DECLARE_LIBRARY(prefix)   \
  void prefix##_initialize(int& count); \
  void prefix##_finalize(int& count);
HOSTC_LIBRARIES(HOSTC_DECLARE_LIBRARY)
#undef HOSTC_DECLARE_LIBRARY

#endif
