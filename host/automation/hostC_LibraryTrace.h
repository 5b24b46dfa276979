#ifndef HOSTC_LIBRARYTRACE_H
#define HOSTC_LIBRARYTRACE_H

#include "values/hostC_Libraries.h"

#include <string>
#include <vector>

// Records the working calls of the host libraries' initializers and finalizers (the entry
// points of hostC_Libraries.h, which this host defines with it), so that a test or the sample
// host can see which ran, in what order and how often.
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

#endif
