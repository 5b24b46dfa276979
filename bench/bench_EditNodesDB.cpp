// The Edit Nodes dialog's costs beyond its build, create and destroy (bench_Dialogs measures
// those against bare FOX): OK pressed until the reply reaches the kernel seam; a live refresh
// from the coordinate query while the dialog is up. Needs a display (DISPLAY=:99 under Xvfb).
#include "editnodes/edtG_EditNodeCoordsProxy.h"
#include "editnodes/edtG_EditNodesDB.h"
#include "editnodes/edtG_EditNodesForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"

#include "automation/KUIInputDriver.h"
#include "modes/kerC_Kernel.h"
#include "toolkit/KUIApp.h"

#include "BenchAllocations.h"
#include "BenchModule.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

typedef std::chrono::steady_clock Clock;

// Notes when a reply arrives and answers the coordinate query from one summary.
class BenchKernel : public kerC_Kernel {
public:
  void procedureStarted(const cow_String&, const cow_String&, bool) override {}
  void procedureData(KUIForm&, int, const omu_PrimTuple&) override {
    arrived = Clock::now();
    ++replies;
  }
  bool answerMember(const omu_PrimPath&, const cow_String&, omu_PrimTuple* value) override {
    if (value) *value = summary;
    return true;
  }
  Clock::time_point arrived;
  long replies = 0;
  omu_PrimTuple summary;
};

// The kernel the module talks to while a benchmark runs.
class InstalledKernel : public BenchKernel {
public:
  InstalledKernel() { kerC_Kernel::Install(this); }
  ~InstalledKernel() override { kerC_Kernel::Install(nullptr); }
};

edtG_EditNodesForm* editNodesForm() { return BenchModule::up().getEditNodesForm(); }

// OK (arg 0, 2) or Apply (arg 1, 3) pressed until the reply reaches the kernel seam: as a
// click through the input driver (0, 1: synthesized press and release) or as the command
// the button sends its dialog (2, 3: the dialog's own work). OK takes the dialog down before
// the reply leaves; the dialog is opened again with the procedure's data between presses.
void BM_PressToReply(benchmark::State& state) {
  const bool ok = state.range(0) % 2 == 0;
  const bool click = state.range(0) < 2;
  const char* button = ok ? "edtG_EditNodesDB/OK" : "edtG_EditNodesDB/Apply";
  InstalledKernel kernel;
  edtG_EditNodesForm* form = editNodesForm();
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    form->procedureData = BenchModule::editNodesData();
    form->activate();
    KUIApp::getKUIApp()->settle();
    long before = kernel.replies;
    state.ResumeTiming();
    auto pressed = Clock::now();
    if (click) {
      KUIInputDriver::press(button);
    } else {
      edtG_EditNodesDB* dialog = form->getDialog();
      FXuint bit = ok ? KUIDialog::BUTTON_OK : KUIDialog::BUTTON_APPLY;
      FXSelector id = ok ? KUIDialog::ID_ACTION_OK : KUIDialog::ID_ACTION_APPLY;
      dialog->handle(dialog->getActionButton(bit), FXSEL(SEL_COMMAND, id), nullptr);
    }
    state.PauseTiming();
    if (kernel.replies != before + 1) {
      state.SkipWithError("the press sent no reply");
      break;
    }
    total += std::chrono::duration<double, std::micro>(kernel.arrived - pressed).count();
    KUIApp::getKUIApp()->drainEvents();
    state.ResumeTiming();
  }
  state.counters["press_to_reply_us"] = total / state.iterations();
}
BENCHMARK(BM_PressToReply)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A refresh of the open dialog from the query: the callback reads the member and redraws.
// Allocations counted beside the one the tuple's values need.
void BM_LiveQueryRefresh(benchmark::State& state) {
  InstalledKernel kernel;
  edtG_EditNodesForm* form = editNodesForm();
  form->procedureData = BenchModule::editNodesData();
  form->activate();
  KUIApp::getKUIApp()->settle();
  edtG_EditNodesDB* dialog = form->getDialog();
  omu_PrimTuple summary('(', 9);
  summary.Put(3);
  summary.Put(7);
  for (double v : {1.5, 2.5, 3.5, 4.5, 5.5, 6.5}) summary.Put(v);
  summary.Put(4);
  kernel.summary = summary;
  edtG_EditNodesDB::onNodeCoordsChanged(dialog, true);
  const long before = BenchAllocations::now().news;
  for (auto _ : state) edtG_EditNodesDB::onNodeCoordsChanged(dialog, true);
  const double n = static_cast<double>(state.iterations());
  if (BenchAllocations::available())
    state.counters["allocs_per_refresh"] = static_cast<double>(BenchAllocations::now().news - before) / n;
  if (dialog->getState().maxCoord[2] != 6.5) state.SkipWithError("the refresh did not reach the dialog");
  form->deactivate();
  KUIApp::getKUIApp()->drainEvents();
}
BENCHMARK(BM_LiveQueryRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
