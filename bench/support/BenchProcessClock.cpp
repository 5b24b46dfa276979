/*
 * Reads elapsed time and CPU time summed over this process and its waited-for children.
 */
#include "BenchProcessClock.h"

#include <sys/resource.h>

#include <chrono>
#include <initializer_list>

double BenchProcessClock::cpuSeconds() {
  double total = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage u;
    getrusage(who, &u);
    // User and system parts add up: 1 s and 500000 us give 1.5.
    total += u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
  }
  return total;
}

double BenchProcessClock::wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
