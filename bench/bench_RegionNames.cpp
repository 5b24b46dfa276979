// Region name lookups: N candidate names looked up in a list of N set names (the way a default
// name generator probes "OffsetElements-1", "-2", ...). With the list's hash index the time per
// lookup stays flat as N grows; a scan per lookup would grow with N.
#include "regions/rgnG_RegionUtils.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

rgnG_NameList makeSets(int n) {
  rgnG_NameList list;
  for (int i = 1; i <= n; ++i) list.Append(cow_String("OffsetElements-" + std::to_string(i)));
  return list;
}

void BM_ListFindEveryCandidate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  rgnG_NameList sets = makeSets(n);
  std::vector<cow_String> candidates;
  for (int i = 1; i <= n; ++i) candidates.emplace_back("OffsetElements-" + std::to_string(i + n / 2));
  for (auto _ : state) {
    int hits = 0;
    cow_String found;
    for (const cow_String& name : candidates) hits += rgnG_RegionUtils::ListFind(sets, name, found);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListFindEveryCandidate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BuildList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(makeSets(n).Length());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BuildList)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
