#ifndef BENCHCOST_H
#define BENCHCOST_H

#include "BenchAllocations.h"

#include <benchmark/benchmark.h>

#include <string>

// What one run of some code cost: wall time, CPU time of the process (user and system, all
// threads; the X server's own work is not in it), and the allocations it made.
struct BenchCost {
  double wallNs = 0;
  double cpuNs = 0;
  long mallocs = 0;
  long news = 0;

  BenchCost& operator+=(const BenchCost& other);

  // Runs f once and returns what it cost.
  template <class F>
  static BenchCost of(F&& f) {
    const Mark start = mark();
    f();
    return mark() - start;
  }

private:
  struct Mark {
    double wallNs, cpuNs;
    BenchAllocations allocations;
    BenchCost operator-(const Mark& before) const;
  };
  static Mark mark();
};

// The costs of the same work done two ways, the module's and bare FOX's, measured side by side
// in one benchmark; reported per run of each, with the ratios module / FOX.
class BenchSideBySide {
public:
  void addModule(const BenchCost& cost) { add(module, moduleRuns, cost); }
  void addFox(const BenchCost& cost) { add(fox, foxRuns, cost); }
  // Counters: module_cpu_us, fox_cpu_us, cpu_ratio, the same for wall time, mallocs and news,
  // each name after prefix.
  void report(benchmark::State& state, const std::string& prefix = std::string()) const;

private:
  static void add(BenchCost& total, long& runs, const BenchCost& cost) {
    total += cost;
    ++runs;
  }
  BenchCost module, fox;
  long moduleRuns = 0, foxRuns = 0;
};

#endif
