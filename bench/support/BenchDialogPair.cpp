/*
 * Runs each dialog pair as one benchmark: it first checks that both sides show the same widget
 * tree, then measures one cycle of each side per iteration and reports them side by side. A side
 * is a set of callbacks into the pair, so the same measuring code serves the module and bare FOX.
 * A dialog kept by the host is built once before the loop and shown again in each cycle, while any
 * other is built and destroyed within its cycle. Events are drained inside the steps that cause
 * them, so that their cost stays with the right run.
 */
#include "BenchDialogPair.h"
#include "BenchCost.h"
#include "BenchWidgetTree.h"

#include "toolkit/KUIApp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {
void drain() { KUIApp::getKUIApp()->drainEvents(); }

// One side of a pair: how its dialog is built, made ready and shown.
struct Side {
  std::function<FXDialogBox*()> build;
  std::function<void(FXDialogBox*)> hand;
  std::function<void(FXDialogBox*, int)> prepare;
  std::function<void(FXDialogBox*)> show;
};

// The callbacks hold a reference to the pair, which must outlive the returned Side.
Side moduleSide(BenchDialogPair& pair) {
  return {[&pair] { return pair.buildModule(); }, [&pair](FXDialogBox* d) { pair.handModule(d); },
          [&pair](FXDialogBox* d, int cycle) { pair.prepareModule(d, cycle); },
          [&pair](FXDialogBox* d) { pair.showModule(d); }};
}
Side foxSide(BenchDialogPair& pair) {
  return {[&pair] { return pair.buildFox(); }, [&pair](FXDialogBox* d) { pair.handFox(d); },
          [&pair](FXDialogBox* d, int cycle) { pair.prepareFox(d, cycle); },
          [&pair](FXDialogBox* d) { pair.showFox(d); }};
}

// Shown as the host shows it, laid out and painted.
void showAndPaint(const Side& side, FXDialogBox* dialog) {
  side.show(dialog);
  // Laid out before the events are drained, so that painting finds the widgets in their places.
  dialog->layout();
  drain();  // exposes painted
}

void hideAndDrain(FXDialogBox* dialog) {
  dialog->hide();
  drain();
}

void destroy(FXDialogBox* dialog) {
  delete dialog;
  drain();
}

// The trees of one side as a cycle has them when shown: for a kept dialog, at its first and its
// second use.
std::string tree(BenchDialogPair& pair, const Side& side) {
  pair.reset();
  FXDialogBox* dialog = side.build();
  side.hand(dialog);
  dialog->create();
  std::string text;
  for (int use = 0; use < (pair.keptByHost() ? 2 : 1); ++use) {
    // Only kept dialogs are prepared, here as in the measured cycles; the others get their
    // contents from hand alone.
    if (pair.keptByHost()) side.prepare(dialog, use);
    showAndPaint(side, dialog);
    text += BenchWidgetTree::describe(dialog);
    hideAndDrain(dialog);
  }
  destroy(dialog);
  return text;
}

// Empty when both sides' trees are equal.
std::string treeDifference(BenchDialogPair& pair) {
  // Each call builds and destroys its own dialog, so the two sides are never on screen together.
  const std::string module = tree(pair, moduleSide(pair));
  const std::string fox = tree(pair, foxSide(pair));
  if (module == fox) return std::string();
  return "the widget trees differ.\nmodule:\n" + module + "FOX:\n" + fox;
}

// A cycle from nothing back to nothing; the constructor's share of it also in build.
BenchCost madeAtUse(BenchDialogPair& pair, const Side& side, BenchCost& build) {
  // The reset is outside both measurements, so its cost falls on neither side.
  pair.reset();
  FXDialogBox* dialog = nullptr;
  build = BenchCost::of([&] { dialog = side.build(); });
  BenchCost cost = BenchCost::of([&] {
    side.hand(dialog);
    dialog->create();
    showAndPaint(side, dialog);
    // Not drained here: destroy drains once for both the hiding and the deletion, still inside the
    // measurement.
    dialog->hide();
    destroy(dialog);
  });
  // The constructor is measured once and counted in both results: a build of 300 us and a
  // remainder of 700 us return 1000 us, with 300 us in build.
  return cost += build;
}

// A kept dialog's cycle; its constructor is measured on a dialog of its own, deleted unmeasured.
BenchCost keptUse(BenchDialogPair& pair, const Side& side, FXDialogBox* kept, int cycle, BenchCost& build) {
  pair.reset();
  FXDialogBox* made = nullptr;
  build = BenchCost::of([&] { made = side.build(); });
  // Unlike in madeAtUse, the build cost is not added to the cycle's, because the host pays for a
  // kept dialog only once.
  destroy(made);
  return BenchCost::of([&] {
    side.prepare(kept, cycle);
    showAndPaint(side, kept);
    hideAndDrain(kept);
  });
}

void runPair(benchmark::State& state, const std::function<std::unique_ptr<BenchDialogPair>()>& make) {
  std::unique_ptr<BenchDialogPair> pair = make();
  // Checked before anything is timed, since a ratio between different trees would mean nothing. On
  // a difference the function must return without entering the loop.
  const std::string difference = treeDifference(*pair);
  if (!difference.empty()) {
    std::fprintf(stderr, "%s\n", difference.c_str());
    state.SkipWithError("the module's widget tree and bare FOX's differ (printed above)");
    return;
  }
  const Side module = moduleSide(*pair), fox = foxSide(*pair);
  FXDialogBox* keptModule = nullptr;
  FXDialogBox* keptFox = nullptr;
  if (pair->keptByHost()) {
    pair->reset();
    keptModule = module.build();
    module.hand(keptModule);
    keptModule->create();
    keptFox = fox.build();
    fox.hand(keptFox);
    keptFox->create();
    // Events left over from setting up the kept dialogs are handled now, so that the first
    // measured cycle does not pay for them.
    drain();
  }
  BenchSideBySide sides, builds;
  auto one = [&](const Side& side, FXDialogBox* kept, int cycle, bool isModule) {
    BenchCost build;
    // A null kept dialog selects the cycle that builds its own.
    const BenchCost cost = kept ? keptUse(*pair, side, kept, cycle, build) : madeAtUse(*pair, side, build);
    if (isModule) {
      sides.addModule(cost);
      builds.addModule(build);
    } else {
      sides.addFox(cost);
      builds.addFox(build);
    }
  };
  int cycle = 0;
  for (auto _ : state) {
    // The sides take turns at going first, module in cycles 0, 2, 4 and FOX in 1, 3, 5, so that an
    // advantage of either place is shared. Both get the same cycle number and thus prepare the
    // same content.
    if (cycle % 2 == 0) {
      one(module, keptModule, cycle, true);
      one(fox, keptFox, cycle, false);
    } else {
      one(fox, keptFox, cycle, false);
      one(module, keptModule, cycle, true);
    }
    ++cycle;
  }
  if (keptModule) destroy(keptModule);
  if (keptFox) destroy(keptFox);
  pair->reset();
  // The library's own time per iteration covers both sides and the resets, so the comparison is
  // read from these counters.
  sides.report(state);
  builds.report(state, "build_");
}
}  // namespace

void BenchDialogPair::add(const char* name, std::function<std::unique_ptr<BenchDialogPair>()> make) {
  // The lambda keeps its own copy of make because the benchmark runs after add has returned; each
  // run makes a fresh pair with it.
  benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
      (std::string("BM_Dialog/") + name).c_str(), [make](benchmark::State& state) { runPair(state, make); });
  b->Unit(benchmark::kMicrosecond);
  // A value of "50" fixes the count at 50 iterations. When the variable is unset, not a number,
  // zero or negative, the library chooses the count itself.
  if (const char* cycles = std::getenv("ZOR_BENCH_CYCLES"))
    if (std::atoi(cycles) > 0) b->Iterations(std::atoi(cycles));
}
