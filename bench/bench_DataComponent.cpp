// Reading entries: an arithmetic entry evaluated by the one shared parser, against a parser
// built for every reading, and a plain number; a change notice from the kernel to a query
// proxy's client through the delivery the event loop runs.
#include "modes/kerC_Kernel.h"
#include "query/qryG_Proxy.h"
#include "toolkit/KUIDataComponent.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

namespace {

// Two fields read in turn: each reading compiles its entry anew.
void BM_EvaluateSharedParser(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(KUIDataComponent::evaluateReal("-(4+1)/2*3", true));
    benchmark::DoNotOptimize(KUIDataComponent::evaluateReal("2*3+1", true));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_EvaluateSharedParser);

// One field read again (validated, then packaged).
void BM_EvaluateSameEntryAgain(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(KUIDataComponent::evaluateReal("-(4+1)/2*3", true));
}
BENCHMARK(BM_EvaluateSameEntryAgain);

void BM_EvaluateParserPerReading(benchmark::State& state) {
  for (auto _ : state) {
    mu::Parser parser;
    parser.SetExpr("-(4+1)/2*3");
    benchmark::DoNotOptimize(parser.Eval());
  }
}
BENCHMARK(BM_EvaluateParserPerReading);

void BM_EvaluatePlainNumber(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(KUIDataComponent::evaluateReal("-1.25e3", false));
}
BENCHMARK(BM_EvaluatePlainNumber);

void BM_UnreadableEntry(benchmark::State& state) {
  for (auto _ : state) {
    try {
      KUIDataComponent::evaluateReal("%s%n%x", true);
    } catch (const std::exception& e) {
      benchmark::DoNotOptimize(e.what());
    }
  }
}
BENCHMARK(BM_UnreadableEntry);

void onChange(void* data, bool) { ++*static_cast<long*>(data); }

// Announce and deliver, without an application object the delivery is immediate.
void BM_ChangeNoticeToOneClient(benchmark::State& state) {
  omu_PrimPath path(cow_List<cow_String>{"mdb", "models", "Model-1", "rootAssembly"});
  std::vector<qryG_Proxy*> others;
  for (int i = 0; i < state.range(0); ++i) {
    others.push_back(new qryG_Proxy(true));
    others.back()->ResetPath(omu_PrimPath(cow_List<cow_String>{"mdb", "models", "Other", "rootAssembly"}));
    others.back()->Register(&onChange, nullptr, false);
  }
  qryG_Proxy proxy(true);
  proxy.ResetPath(path);
  long calls = 0;
  proxy.Register(&onChange, &calls, false);
  for (auto _ : state) kerC_Kernel::AnnounceChange(path);
  for (qryG_Proxy* p : others) delete p;
  if (calls != static_cast<long>(state.iterations())) state.SkipWithError("a notice was lost");
}
BENCHMARK(BM_ChangeNoticeToOneClient)->Arg(0)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
