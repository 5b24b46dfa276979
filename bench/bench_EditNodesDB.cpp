// The Edit Nodes dialog's costs: build, create and destroy against a bare FOX dialog with
// the same widget tree (wall and CPU time, in the same run); OK pressed until the reply
// reaches the kernel seam; a live refresh from the coordinate query while the dialog is up.
// Needs a display (DISPLAY=:99 under Xvfb).
#include "editnodes/edtG_EditNodeCoordsProxy.h"
#include "editnodes/edtG_EditNodesDB.h"
#include "editnodes/edtG_EditNodesForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "automation/KUIInputDriver.h"
#include "modes/kerC_Kernel.h"
#include "toolkit/KUIApp.h"
#include "session/sesG_SessionState.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <new>

// Every heap allocation of the program is counted.
namespace {
std::atomic<long> allocations{0};

void* counted(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
__attribute__((noinline)) void release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

typedef std::chrono::steady_clock Clock;

double cpuMicroseconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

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

BenchKernel* kernel = nullptr;

edtG_EditNodesForm* editNodesForm() { return omi_Singleton<edtG_EditMeshToolsetGui>::Instance().getEditNodesForm(); }

void drainEvents() {
  FXApp* app = KUIApp::getKUIApp();
  app->flush(true);
  for (int guard = 0; guard < 100000 && app->peekEvent(); ++guard) app->runOneEvent(false);
}

// Several nodes that differ in every coordinate, a cylindrical system, projection offered.
omu_PrimTuple procedureData() {
  omu_PrimTuple t('(', 14);
  t.Put(0);
  t.Put(3);
  t.Put(7);
  for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) t.Put(v);
  t.Put(4);
  t.Put(2);
  t.Put(1);
  t.Put(0);
  t.Put(0);
  return t;
}

// The Edit Nodes dialog's widget tree built with FOX alone: the action row, the method box
// with two radio buttons, three rows (switcher with a labelled text field and a labelled
// combo box of two items, two range labels), the check box, the header, the current
// coordinates label and the coordinate-system box.
class BareFoxTree {
public:
  BareFoxTree() : project(1) { projectTarget.connect(project); }

  FXDialogBox* build() {
    FXApp* app = KUIApp::getKUIApp();
    FXDialogBox* dialog = new FXDialogBox(app, "Edit Nodes", DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 8, 8, 8, 8, 4, 4);
    FXHorizontalFrame* actions = new FXHorizontalFrame(dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH,
                                                       0, 0, 0, 0, 0, 0, 4, 0, 8, 0);
    new FXHorizontalSeparator(dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | SEPARATOR_GROOVE);
    for (const char* label : {"OK", "Apply", "Cancel"})
      new FXButton(actions, label, nullptr, dialog, FXDialogBox::ID_ACCEPT, BUTTON_NORMAL | LAYOUT_CENTER_X, 0, 0, 0, 0,
                   12, 12, 2, 2);
    FXPacker* packer = new FXPacker(dialog, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    FXGroupBox* methods = new FXGroupBox(packer, "Specification method:", LAYOUT_SIDE_LEFT, 0, 0, 0, 0, 15, 0, 0, 15, 0, 0);
    new FXRadioButton(methods, "Offsets", nullptr, 0, RADIOBUTTON_NORMAL | JUSTIFY_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXRadioButton(methods, "Coordinates", nullptr, 0, RADIOBUTTON_NORMAL | JUSTIFY_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
    for (const char* label : {"1:", "2:", "3:"}) row(dialog, label);
    new FXCheckButton(dialog, "Project to geometry", &projectTarget, FXDataTarget::ID_VALUE,
                      CHECKBUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 2, 2, 2, 2);
    FXHorizontalFrame* header = new FXHorizontalFrame(packer, PACK_UNIFORM_WIDTH | LAYOUT_FILL_X | LAYOUT_RIGHT |
                                                                  LAYOUT_SIDE_BOTTOM, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    new FXLabel(header, "Minimum", nullptr, LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXLabel(header, "Maximum", nullptr, LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXLabel(packer, "Current coordinates", nullptr, LABEL_NORMAL | LAYOUT_FILL_X | LAYOUT_RIGHT | LAYOUT_SIDE_BOTTOM);
    FXPacker* csys = new FXPacker(packer, LAYOUT_RIGHT, 0, 0, 0, 0, 60, 0, 0, 10, 4, 4);
    new FXHorizontalSeparator(csys, SEPARATOR_GROOVE | LAYOUT_FILL_X | LAYOUT_SIDE_BOTTOM, 0, 0, 0, 0, 1, 1, 0, 0);
    FXHorizontalFrame* line = new FXHorizontalFrame(csys, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    new FXLabel(line, "CSYS:", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXLabel(line, "Local cylindrical", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT, 0, 0, 0, 0, 2, 2,
                2, 2);
    new FXButton(line, "Select...", nullptr, nullptr, 0, BUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 2, 2, 2, 2);
    return dialog;
  }

private:
  static void row(FXComposite* dialog, const char* label) {
    FXHorizontalFrame* line = new FXHorizontalFrame(dialog, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    FXSwitcher* switcher = new FXSwitcher(line, 0, 0, 0, 0, 0, 0, 4, 0, 0);
    FXHorizontalFrame* field = new FXHorizontalFrame(switcher, 0, 0, 0, 0, 0, 2, 2, 2, 2, 4, 0);
    new FXLabel(field, label, nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXTextField(field, 17, nullptr, 0, TEXTFIELD_NORMAL | LAYOUT_CENTER_Y | LAYOUT_FILL_X);
    FXHorizontalFrame* choice = new FXHorizontalFrame(switcher, 0, 0, 0, 0, 0, 2, 2, 2, 2, 4, 0);
    new FXLabel(choice, label, nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    FXComboBox* combo = new FXComboBox(choice, 14, nullptr, 0,
                                       COMBOBOX_STATIC | FRAME_SUNKEN | FRAME_THICK | LAYOUT_CENTER_Y | LAYOUT_FILL_X);
    combo->setNumVisible(2);
    combo->appendItem("As is");
    combo->appendItem("Specify");
    FXHorizontalFrame* range = new FXHorizontalFrame(line, LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    new FXLabel(range, "1", nullptr, LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXLabel(range, "4", nullptr, LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
  }

  FXint project;
  FXDataTarget projectTarget;
};

void editNodesCycle() {
  edtG_EditNodesDB* dialog = new edtG_EditNodesDB(editNodesForm());
  dialog->create();
  delete dialog;
  drainEvents();
}

void bareFoxCycle(BareFoxTree& tree) {
  FXDialogBox* dialog = tree.build();
  dialog->create();
  delete dialog;
  drainEvents();
}

// Both, alternately, so that they share the same conditions; the ratios are Edit Nodes over bare FOX.
void BM_EditNodesOverBareFox(benchmark::State& state) {
  BareFoxTree tree;
  double bareWall = 0, bareCpu = 0, nodesWall = 0, nodesCpu = 0;
  for (auto _ : state) {
    auto w0 = Clock::now();
    double c0 = cpuMicroseconds();
    bareFoxCycle(tree);
    auto w1 = Clock::now();
    double c1 = cpuMicroseconds();
    editNodesCycle();
    auto w2 = Clock::now();
    double c2 = cpuMicroseconds();
    bareWall += std::chrono::duration<double, std::micro>(w1 - w0).count();
    nodesWall += std::chrono::duration<double, std::micro>(w2 - w1).count();
    bareCpu += c1 - c0;
    nodesCpu += c2 - c1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_wall_us"] = bareWall / n;
  state.counters["nodes_wall_us"] = nodesWall / n;
  state.counters["bare_cpu_us"] = bareCpu / n;
  state.counters["nodes_cpu_us"] = nodesCpu / n;
  state.counters["wall_ratio"] = bareWall > 0 ? nodesWall / bareWall : 0;
  state.counters["cpu_ratio"] = bareCpu > 0 ? nodesCpu / bareCpu : 0;
}
BENCHMARK(BM_EditNodesOverBareFox)->Unit(benchmark::kMicrosecond);

// OK (arg 0, 2) or Apply (arg 1, 3) pressed until the reply reaches the kernel seam: as a
// click through the input driver (0, 1: synthesized press and release) or as the command
// the button sends its dialog (2, 3: the dialog's own work). OK takes the dialog down before
// the reply leaves; the dialog is opened again with the procedure's data between presses.
void BM_PressToReply(benchmark::State& state) {
  const bool ok = state.range(0) % 2 == 0;
  const bool click = state.range(0) < 2;
  const char* button = ok ? "edtG_EditNodesDB/OK" : "edtG_EditNodesDB/Apply";
  edtG_EditNodesForm* form = editNodesForm();
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    form->procedureData = procedureData();
    form->activate();
    KUIApp::getKUIApp()->settle();
    long before = kernel->replies;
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
    if (kernel->replies != before + 1) {
      state.SkipWithError("the press sent no reply");
      break;
    }
    total += std::chrono::duration<double, std::micro>(kernel->arrived - pressed).count();
    drainEvents();
    state.ResumeTiming();
  }
  state.counters["press_to_reply_us"] = total / state.iterations();
}
BENCHMARK(BM_PressToReply)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A refresh of the open dialog from the query: the callback reads the member and redraws.
// Allocations counted beside the one the tuple's values need.
void BM_LiveQueryRefresh(benchmark::State& state) {
  edtG_EditNodesForm* form = editNodesForm();
  form->procedureData = procedureData();
  form->activate();
  KUIApp::getKUIApp()->settle();
  edtG_EditNodesDB* dialog = form->getDialog();
  omu_PrimTuple summary('(', 9);
  summary.Put(3);
  summary.Put(7);
  for (double v : {1.5, 2.5, 3.5, 4.5, 5.5, 6.5}) summary.Put(v);
  summary.Put(4);
  kernel->summary = summary;
  edtG_EditNodesDB::onNodeCoordsChanged(dialog, true);
  const long before = allocations.load();
  for (auto _ : state) edtG_EditNodesDB::onNodeCoordsChanged(dialog, true);
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs_per_refresh"] = static_cast<double>(allocations.load() - before) / n;
  if (dialog->getState().maxCoord[2] != 6.5) state.SkipWithError("the refresh did not reach the dialog");
  form->deactivate();
  drainEvents();
}
BENCHMARK(BM_LiveQueryRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  KUIApp app("zorbench", "ZOR");
  app.init(argc, argv);
  app.create();
  BenchKernel theKernel;
  kernel = &theKernel;
  kerC_Kernel::Install(&theKernel);
  int count = 0;
  edtG_initialize(count);
  omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  benchmark::RunSpecifiedBenchmarks();
  edtG_finalize(count);
  kerC_Kernel::Install(nullptr);
  benchmark::Shutdown();
  return 0;
}
