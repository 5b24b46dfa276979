#ifndef BENCHCOST_H
#define BENCHCOST_H

#include "BenchAllocations.h"
#include "BenchInstructions.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// What one run of some code cost: wall time, CPU time of the process (user and system, all
// threads; the X server's own work is not in it), the allocations it made, and the
// instructions it executed (under callgrind only, see BenchInstructions; else 0).
struct BenchCost {
  double wallNs = 0;
  double cpuNs = 0;
  double instructions = 0;
  long mallocs = 0;
  long news = 0;

  BenchCost& operator+=(const BenchCost& other);

  // Runs f once and returns what it cost.
  template <class F>
  static BenchCost of(F&& f) {
    const Mark start = mark();
    BenchInstructions::start();
    f();
    BenchInstructions::stop();
    BenchCost cost = mark() - start;
    cost.instructions = BenchInstructions::lastCount();
    return cost;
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
// in one benchmark, one run of each in turn. Reported as medians over the runs: each side's
// median, and the ratio module / FOX as the median of the ratios of the runs taken in pairs
// (the i-th module run against the i-th FOX run, done one right after the other), so that a
// run slowed by the machine's other work moves neither.
class BenchSideBySide {
public:
  void addModule(const BenchCost& cost) { module.push_back(cost); }
  void addFox(const BenchCost& cost) { fox.push_back(cost); }
  // Counters, each name after prefix: module_cpu_us, fox_cpu_us, cpu_ratio, the same for wall
  // time, and (where counted) for instructions (module_instructions, fox_instructions,
  // instruction_ratio), mallocs and news.
  void report(benchmark::State& state, const std::string& prefix = std::string()) const;

  // The median of values (0 for none); the mean of the two middle ones for an even count.
  static double median(std::vector<double> values);

private:
  std::vector<BenchCost> module, fox;
};

#endif
