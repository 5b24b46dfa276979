#include "BenchCost.h"

#include <ctime>

namespace {
double nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}
double ratio(double a, double b) { return b > 0 ? a / b : 0; }
}  // namespace

BenchCost& BenchCost::operator+=(const BenchCost& other) {
  wallNs += other.wallNs;
  cpuNs += other.cpuNs;
  mallocs += other.mallocs;
  news += other.news;
  return *this;
}

BenchCost::Mark BenchCost::mark() {
  Mark m;
  m.allocations = BenchAllocations::now();  // first, so that reading the clocks is not in it
  m.wallNs = nanoseconds(CLOCK_MONOTONIC);
  m.cpuNs = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  return m;
}

BenchCost BenchCost::Mark::operator-(const Mark& before) const {
  BenchCost c;
  c.wallNs = wallNs - before.wallNs;
  c.cpuNs = cpuNs - before.cpuNs;
  c.mallocs = allocations.mallocs - before.allocations.mallocs;
  c.news = allocations.news - before.allocations.news;
  return c;
}

void BenchSideBySide::report(benchmark::State& state, const std::string& prefix) const {
  const double m = moduleRuns > 0 ? static_cast<double>(moduleRuns) : 1;
  const double f = foxRuns > 0 ? static_cast<double>(foxRuns) : 1;
  state.counters[prefix + "module_cpu_us"] = module.cpuNs / m / 1e3;
  state.counters[prefix + "fox_cpu_us"] = fox.cpuNs / f / 1e3;
  state.counters[prefix + "cpu_ratio"] = ratio(module.cpuNs / m, fox.cpuNs / f);
  state.counters[prefix + "module_wall_us"] = module.wallNs / m / 1e3;
  state.counters[prefix + "fox_wall_us"] = fox.wallNs / f / 1e3;
  state.counters[prefix + "wall_ratio"] = ratio(module.wallNs / m, fox.wallNs / f);
  if (!BenchAllocations::available()) return;
  state.counters[prefix + "module_mallocs"] = static_cast<double>(module.mallocs) / m;
  state.counters[prefix + "fox_mallocs"] = static_cast<double>(fox.mallocs) / f;
  state.counters[prefix + "malloc_ratio"] = ratio(static_cast<double>(module.mallocs) / m, static_cast<double>(fox.mallocs) / f);
  state.counters[prefix + "module_news"] = static_cast<double>(module.news) / m;
  state.counters[prefix + "fox_news"] = static_cast<double>(fox.news) / f;
}
