/*
 * Turns snapshots of clocks and allocation totals into costs, and lists of costs into benchmark
 * counters. A later mark minus an earlier one gives a cost without its instructions, which
 * BenchCost::of fills in afterwards. The report then reduces the runs of both sides to medians and
 * to ratios taken pair by pair.
 */
#include "BenchCost.h"

#include <algorithm>
#include <ctime>
#include <functional>

namespace {
double nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

typedef std::function<double(const BenchCost&)> Measure;

std::vector<double> each(const std::vector<BenchCost>& runs, const Measure& measure) {
  std::vector<double> values;
  for (const BenchCost& run : runs) values.push_back(measure(run));
  return values;
}

// The median of the ratios module / FOX of the runs taken in pairs.
double pairedRatio(const std::vector<BenchCost>& module, const std::vector<BenchCost>& fox, const Measure& measure) {
  std::vector<double> ratios;
  // Stops at the shorter list and leaves out pairs whose FOX measure is 0, which cannot be divided
  // by. Module runs of 10, 12 and 90 against FOX runs of 10, 10 and 60 give 1, 1.2 and 1.5, so the
  // result is 1.2.
  for (size_t i = 0; i < module.size() && i < fox.size(); ++i)
    if (measure(fox[i]) > 0) ratios.push_back(measure(module[i]) / measure(fox[i]));
  return BenchSideBySide::median(ratios);
}
}  // namespace

BenchCost& BenchCost::operator+=(const BenchCost& other) {
  wallNs += other.wallNs;
  cpuNs += other.cpuNs;
  instructions += other.instructions;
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

// Takes its own copy because sorting reorders it. For 3, 1, 4, 2 the sorted middle values are 2
// and 3, and the result is 2.5.
double BenchSideBySide::median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BenchSideBySide::report(benchmark::State& state, const std::string& prefix) const {
  struct Counter {
    const char* name;
    double scale;  // a counter's unit: the measure divided by scale
    Measure measure;
    bool ratio;
  };
  // The times are kept in nanoseconds, so a scale of 1e3 reports microseconds. Ratios are not
  // scaled, since the unit cancels out.
  std::vector<Counter> counters = {
      {"cpu_us", 1e3, [](const BenchCost& c) { return c.cpuNs; }, true},
      {"wall_us", 1e3, [](const BenchCost& c) { return c.wallNs; }, true},
  };
  // Added only where counted, so that an uncounted measure is absent from the report and does not
  // appear as 0.
  if (BenchInstructions::available())
    counters.push_back({"instructions", 1, [](const BenchCost& c) { return c.instructions; }, true});
  if (BenchAllocations::available()) {
    counters.push_back({"mallocs", 1, [](const BenchCost& c) { return static_cast<double>(c.mallocs); }, true});
    counters.push_back({"news", 1, [](const BenchCost& c) { return static_cast<double>(c.news); }, false});
  }
  for (const Counter& c : counters) {
    std::string unit = c.name;
    // With prefix "build_", the name "cpu_us" gives build_module_cpu_us, build_fox_cpu_us and, cut
    // at the underscore, build_cpu_ratio. A name without an underscore is kept whole, and its
    // plural is dropped below.
    std::string kind = unit.substr(0, unit.find('_'));
    state.counters[prefix + "module_" + unit] = median(each(module, c.measure)) / c.scale;
    state.counters[prefix + "fox_" + unit] = median(each(fox, c.measure)) / c.scale;
    if (!c.ratio) continue;
    if (kind == "instructions") kind = "instruction";
    if (kind == "mallocs") kind = "malloc";
    state.counters[prefix + kind + "_ratio"] = pairedRatio(module, fox, c.measure);
  }
}
