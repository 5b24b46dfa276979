// The offset form's default set name when the model already holds the sets OffsetElements-1
// to -N (linear in N: the region lists answer without scanning); the offset dialogs' build,
// create and destroy against bare FOX are in bench_Dialogs. Needs a display (DISPLAY=:99
// under Xvfb).
#include "frame/edtG_EditMeshToolsetGui.h"
#include "offset/edtG_OffsetMeshForm.h"

#include "regions/rgnG_RegionToolsetGui.h"
#include "session/sesG_SessionState.h"

#include "BenchModule.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

edtG_OffsetMeshForm* offsetForm() { return BenchModule::up().getOffsetMeshForm(); }

// The current model holds the sets OffsetElements-1 to OffsetElements-n.
void fillSets(int n) {
  rgnG_RegionToolsetGui& regions = omi_Singleton<rgnG_RegionToolsetGui>::Instance();
  regions.Clear();
  cow_String model = sesG_SessionState::Instance().GetObjectToDisplayProxy().ConstGet().ModelName();
  rgnG_NameList& sets = regions.SetNamesOf(model);
  for (int i = 1; i <= n; ++i) sets.Append(cow_String("OffsetElements-" + std::to_string(i)));
}

double secondsOf(void (*work)(int), int arg) {
  auto t0 = std::chrono::steady_clock::now();
  work(arg);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void defaultName(int expected) {
  atr_String name = offsetForm()->defaultSetName();
  if (name.Str() != "OffsetElements-" + std::to_string(expected)) std::abort();
  benchmark::DoNotOptimize(name);
}

void BM_DefaultSetName(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  fillSets(n);
  for (auto _ : state) defaultName(n + 1);
  state.SetItemsProcessed(state.iterations() * (n + 1));  // candidates tried
}
BENCHMARK(BM_DefaultSetName)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The growth from 10,000 to 100,000 sets, measured side by side (best of a few rounds each).
void BM_DefaultSetNameGrowth(benchmark::State& state) {
  double small = 1e9, large = 1e9;
  for (auto _ : state) {
    fillSets(10000);
    for (int i = 0; i < 3; ++i) small = std::min(small, secondsOf(defaultName, 10001));
    fillSets(100000);
    for (int i = 0; i < 3; ++i) large = std::min(large, secondsOf(defaultName, 100001));
  }
  state.counters["ms_10000"] = small * 1e3;
  state.counters["ms_100000"] = large * 1e3;
  state.counters["growth"] = large / small;
}
BENCHMARK(BM_DefaultSetNameGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
