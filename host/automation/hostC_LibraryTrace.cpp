/*
 * Gives each host library a counted pair of entry points, so that of nested calls only the
 * outermost pair is recorded. A working call adds its name and the tally it was given to two lists
 * that grow together, so one index fits both, and changes the library's entry in a separate depth
 * map.
 */
#include "automation/hostC_LibraryTrace.h"

#include <map>

namespace {
std::vector<std::string>& calls() {
  static std::vector<std::string> list;
  return list;
}
std::vector<int>& counts() {
  static std::vector<int> list;
  return list;
}
std::map<std::string, int>& depths() {
  static std::map<std::string, int> map;
  return map;
}

// One library: a private counter guards the working calls.
struct Library {
  const char* name;
  int counter = 0;
  void initialize(int count) {
    // Tests the value before the increment: of two initializes, the first sees 0 and works, the
    // second sees 1 and returns.
    if (counter++ != 0) return;
    ++depths()[name];
    hostC_LibraryTrace::Record((std::string(name) + "_initialize").c_str(), count);
  }
  void finalize(int count) {
    // Tests the value after the decrement, so from 2 only the second finalize works.
    if (--counter != 0) return;
    --depths()[name];
    hostC_LibraryTrace::Record((std::string(name) + "_finalize").c_str(), count);
  }
};
}

void hostC_LibraryTrace::Record(const char* call, int count) {
  calls().emplace_back(call);
  counts().push_back(count);
}
const std::vector<std::string>& hostC_LibraryTrace::Calls() { return calls(); }
const std::vector<int>& hostC_LibraryTrace::CountsSeen() { return counts(); }
// The depths stay, since the libraries' own counters keep running too.
void hostC_LibraryTrace::Clear() {
  calls().clear();
  counts().clear();
}
int hostC_LibraryTrace::Depth(const char* library) {
  auto it = depths().find(library);
  return it == depths().end() ? 0 : it->second;
}

#define HOSTC_DEFINE_LIBRARY(prefix)                                              \
  static Library prefix##_library{#prefix};                                       \
  void prefix##_initialize(int& count) { prefix##_library.initialize(count); } \
  void prefix##_finalize(int& count) { prefix##_library.finalize(count); }
HOSTC_LIBRARIES(HOSTC_DEFINE_LIBRARY)
#undef HOSTC_DEFINE_LIBRARY
