// The sample host's resident memory over many dialog activations. The sample host (its main
// window, simulated kernel and script player, with the module started as zorhost starts it)
// plays every dialog of scripts/cycles/ through one activation cycle, then through 999 more;
// the resident size after the first cycle and after the thousandth are compared. Both scripts
// are read before the first measurement, so that the script held in memory is not counted as
// growth. The traffic log window keeps every line it shows: the log's growth is reported beside.
#include "BenchModule.h"

#include "zorC_Script.h"
#include "zorC_TrafficLog.h"
#include "zorG_HostWindow.h"
#include "zorG_ScriptPlayer.h"
#include "zorK_Kernel.h"

#include "toolkit/KUIApp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Cycle {
  std::string name;
  std::string open, close;
};

// scripts/cycles/NAME.zor: the lines that open a dialog, "# close", the lines that close it.
std::vector<Cycle> readCycles() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(ZOR_SOURCE_ROOT) / "scripts" / "cycles"))
    if (e.path().extension() == ".zor") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<Cycle> cycles;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    Cycle cycle;
    cycle.name = file.stem().string();
    bool closing = false;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("# close", 0) == 0) {
        closing = true;
        continue;
      }
      if (line.empty() || line[0] == '#') continue;
      (closing ? cycle.close : cycle.open) += line + "\n";
    }
    cycles.push_back(cycle);
  }
  return cycles;
}

zorC_Script scriptOf(const std::vector<Cycle>& cycles, int count, const std::string& name) {
  std::ostringstream text;
  for (const Cycle& cycle : cycles)
    for (int i = 0; i < count; ++i) text << cycle.open << cycle.close;
  std::istringstream in(text.str());
  return zorC_Script::read(in, name);
}

// The resident size of this process now, in kB.
long residentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// All dialogs' cycles, or those of the one named, in a sample host made for the run.
void residentMemory(benchmark::State& state, const std::string& only) {
  std::vector<Cycle> cycles = readCycles();
  if (!only.empty())
    cycles.erase(std::remove_if(cycles.begin(), cycles.end(), [&](const Cycle& c) { return c.name != only; }),
                 cycles.end());
  const zorC_Script first = scriptOf(cycles, 1, "first");
  const zorC_Script rest = scriptOf(cycles, 999, "rest");

  KUIApp* app = KUIApp::getKUIApp();
  zorC_TrafficLog log;
  long logBytes = 0, logBytesAfterFirst = 0;
  log.addSink([&logBytes](const std::string& line) { logBytes += static_cast<long>(line.size()) + 1; });
  zorK_Kernel kernel(log, zorK_ProcedureRegistry::standard(), zorK_ModelDatabase::standard());
  kernel.install();
  auto* window = new zorG_HostWindow(app, log, kernel);
  app->setMainWindow(window);
  app->setToolboxArea(window->getToolboxArea());
  BenchModule::start(window->getMeshMenu());
  window->create();
  window->show(PLACEMENT_SCREEN);
  app->settle();

  long afterFirst = 0, afterThousand = 0;
  bool played = true;
  for (auto _ : state) {
    try {
      zorG_ScriptPlayer player(*app, *window, fs::temp_directory_path().string());
      player.play(first);
      afterFirst = residentKb();
      logBytesAfterFirst = logBytes;
      player.play(rest);
      afterThousand = residentKb();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      played = false;
    }
  }

  kernel.shutdown();
  BenchModule::down();
  app->setMainWindow(nullptr);
  app->setToolboxArea(nullptr);
  delete window;
  app->drainEvents();
  if (!played) {
    state.SkipWithError("the sample host did not play the cycles (printed above)");
    return;
  }
  state.counters["dialogs"] = static_cast<double>(cycles.size());
  state.counters["rss_after_first_kb"] = static_cast<double>(afterFirst);
  state.counters["rss_after_1000_kb"] = static_cast<double>(afterThousand);
  state.counters["growth_kb"] = static_cast<double>(afterThousand - afterFirst);
  state.counters["growth_pct"] = 100.0 * static_cast<double>(afterThousand - afterFirst) / static_cast<double>(afterFirst);
  state.counters["log_growth_kb"] = static_cast<double>(logBytes - logBytesAfterFirst) / 1024.0;
}

// BM_HostResidentMemory/all: every dialog in one run; then each dialog alone.
const bool registered = [] {
  benchmark::RegisterBenchmark("BM_HostResidentMemory/all", [](benchmark::State& s) { residentMemory(s, ""); })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  for (const Cycle& cycle : readCycles()) {
    const std::string name = cycle.name;
    benchmark::RegisterBenchmark(("BM_HostResidentMemory/" + name).c_str(),
                                 [name](benchmark::State& s) { residentMemory(s, name); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
