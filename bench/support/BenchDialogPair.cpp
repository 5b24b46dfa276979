#include "BenchDialogPair.h"
#include "BenchCost.h"
#include "BenchWidgetTree.h"

#include "toolkit/KUIApp.h"

#include <benchmark/benchmark.h>

namespace {
void drain() { KUIApp::getKUIApp()->drainEvents(); }

// One cycle of a dialog from nothing back to nothing.
void cycle(FXDialogBox* dialog, const std::function<void(FXDialogBox*)>& show) {
  dialog->create();
  show(dialog);
  dialog->layout();
  drain();  // exposes painted
  dialog->hide();
  delete dialog;
  drain();
}

// The trees of both sides, created and laid out as a cycle has them when shown; empty when equal.
std::string treeDifference(BenchDialogPair& pair) {
  auto tree = [](FXDialogBox* dialog, const std::function<void(FXDialogBox*)>& show) {
    dialog->create();
    show(dialog);
    dialog->layout();
    drain();
    std::string text = BenchWidgetTree::describe(dialog);
    dialog->hide();
    delete dialog;
    drain();
    return text;
  };
  pair.reset();
  const std::string module = tree(pair.buildModule(), [&](FXDialogBox* d) { pair.showModule(d); });
  pair.reset();
  const std::string fox = tree(pair.buildFox(), [&](FXDialogBox* d) { pair.showFox(d); });
  if (module == fox) return std::string();
  return "the widget trees differ.\nmodule:\n" + module + "FOX:\n" + fox;
}

void runPair(benchmark::State& state, const std::function<std::unique_ptr<BenchDialogPair>()>& make) {
  std::unique_ptr<BenchDialogPair> pair = make();
  const std::string difference = treeDifference(*pair);
  if (!difference.empty()) {
    std::fprintf(stderr, "%s\n", difference.c_str());
    state.SkipWithError("the module's widget tree and bare FOX's differ (printed above)");
    return;
  }
  // The whole cycle, and its first step (the constructor) on its own.
  BenchSideBySide sides, builds;
  auto moduleCycle = [&] {
    pair->reset();
    FXDialogBox* dialog = nullptr;
    const BenchCost build = BenchCost::of([&] { dialog = pair->buildModule(); });
    builds.addModule(build);
    BenchCost cost = BenchCost::of([&] { cycle(dialog, [&](FXDialogBox* d) { pair->showModule(d); }); });
    return cost += build;
  };
  auto foxCycle = [&] {
    pair->reset();
    FXDialogBox* dialog = nullptr;
    const BenchCost build = BenchCost::of([&] { dialog = pair->buildFox(); });
    builds.addFox(build);
    BenchCost cost = BenchCost::of([&] { cycle(dialog, [&](FXDialogBox* d) { pair->showFox(d); }); });
    return cost += build;
  };
  bool moduleFirst = true;
  for (auto _ : state) {
    if (moduleFirst) {
      sides.addModule(moduleCycle());
      sides.addFox(foxCycle());
    } else {
      sides.addFox(foxCycle());
      sides.addModule(moduleCycle());
    }
    moduleFirst = !moduleFirst;
  }
  pair->reset();
  sides.report(state);
  builds.report(state, "build_");
}
}  // namespace

void BenchDialogPair::add(const char* name, std::function<std::unique_ptr<BenchDialogPair>()> make) {
  benchmark::RegisterBenchmark((std::string("BM_Dialog/") + name).c_str(),
                               [make](benchmark::State& state) { runPair(state, make); })
      ->Unit(benchmark::kMicrosecond);
}
