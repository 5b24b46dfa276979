// The offset mesh costs: the default set name when the model already holds the sets
// OffsetElements-1 to -N (linear in N: the region lists answer without scanning), and each
// offset dialog's build, create and destroy against the same widget tree in bare FOX, in wall
// time and in this process's CPU time (the X server's work is not in the latter).
// Needs a display (DISPLAY=:99 under Xvfb).
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"
#include "offset/edtG_OffsetMeshDB.h"
#include "offset/edtG_OffsetMeshForm.h"
#include "offset/edtG_OffsetShellMeshDB.h"

#include "regions/rgnG_RegionToolsetGui.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIMessageDialog.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

namespace {

edtG_OffsetMeshForm* offsetForm() { return omi_Singleton<edtG_EditMeshToolsetGui>::Instance().getOffsetMeshForm(); }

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

// Handles what the X server has sent, so that nothing piles up between iterations.
void drainEvents() {
  FXApp* app = KUIApp::getKUIApp();
  app->flush(true);
  for (int guard = 0; guard < 100000 && app->peekEvent(); ++guard) app->runOneEvent(false);
}

// The widget tree of both offset dialogs with FOX alone, the way the toolkit lays it out:
// the action row and separator, the Controls box (direction row with a radio box of three
// buttons and two swatches, two labelled fields, a field with a check button, a check
// button), the Options box (check buttons, a separator, a labelled field), the note with its
// bold font, and the warning dialog with its two buttons, icon and message label.
class BareFoxTree {
public:
  explicit BareFoxTree(bool solid) : solid(solid) {}

  FXDialogBox* build() {
    FXApp* app = KUIApp::getKUIApp();
    FXDialogBox* dialog = new FXDialogBox(app, "Offset Mesh", DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 8, 8, 8, 8, 4, 4);
    actionRow(dialog, {"OK", "Cancel"});
    FXGroupBox* controls = group(dialog, "Controls");
    FXHorizontalFrame* row = new FXHorizontalFrame(controls, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    new FXLabel(row, "Offset direction:", nullptr, LABEL_NORMAL, 0, 0, 0, 0, 2, 2, 2, 2);
    FXGroupBox* box = new FXGroupBox(row, FXString::null, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    const FXuint radio = RADIOBUTTON_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT;
    const FXuint swatch = LABEL_NORMAL | JUSTIFY_LEFT | FRAME_LINE | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT;
    new FXRadioButton(box, FXString::null, nullptr, 0, radio, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXLabel(box, FXString::null, nullptr, swatch, 0, 0, 0, 0, 15, 15, 9, 9);
    new FXRadioButton(box, FXString::null, nullptr, 0, radio, 0, 0, 0, 0, 15, 2, 2, 2);
    new FXLabel(box, FXString::null, nullptr, swatch, 0, 0, 0, 0, 15, 15, 9, 9);
    new FXRadioButton(box, "Both", nullptr, 0, radio, 0, 0, 0, 0, 15, 2, 2, 2);
    FXVerticalFrame* aligner = new FXVerticalFrame(controls, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    field(aligner, "Total thickness:", false, 12);
    field(aligner, "Number of layers:", false, 12);
    field(controls, "Specify initial offset (+/-): ", true, 12);
    new FXCheckButton(controls, "Constant thickness around corners");
    FXGroupBox* options = group(dialog, "Options");
    new FXCheckButton(options, "Share nodes with base shell/surface");
    new FXCheckButton(options, "Delete base shell elements");
    if (solid) new FXHorizontalSeparator(options, SEPARATOR_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 1, 1, 0, 0);
    new FXCheckButton(options, "Create a set for new elements");
    new FXCheckButton(options, "Separate set for each layer");
    if (solid) new FXCheckButton(options, "Create top and bottom surfaces");
    field(options, "Set/surface name or prefix:", false, 17);
    note(dialog);
    warning = warningDialog(dialog);
    return dialog;
  }
  void destroy(FXDialogBox* dialog) {
    delete warning;
    delete dialog;
    delete bold;
    bold = nullptr;
  }

private:
  static void actionRow(FXDialogBox* dialog, std::initializer_list<const char*> labels) {
    FXHorizontalFrame* row = new FXHorizontalFrame(dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0,
                                                   0, 0, 0, 0, 0, 4, 0, 8, 0);
    new FXHorizontalSeparator(dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | SEPARATOR_GROOVE);
    for (const char* label : labels)
      new FXButton(row, label, nullptr, dialog, FXDialogBox::ID_ACCEPT, BUTTON_NORMAL | LAYOUT_CENTER_X, 0, 0, 0, 0,
                   12, 12, 2, 2);
  }
  static FXGroupBox* group(FXComposite* parent, const char* title) {
    return new FXGroupBox(parent, title, FRAME_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  }
  static void field(FXComposite* parent, const char* label, bool check, FXint columns) {
    FXHorizontalFrame* frame = new FXHorizontalFrame(parent, 0, 0, 0, 0, 0, 2, 2, 2, 2, 4, 0);
    if (check) new FXCheckButton(frame, FXString::null, nullptr, 0, CHECKBUTTON_NORMAL | LAYOUT_CENTER_Y);
    new FXLabel(frame, label, nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y);
    new FXTextField(frame, columns, nullptr, 0, TEXTFIELD_NORMAL | LAYOUT_CENTER_Y | LAYOUT_FILL_X);
  }
  void note(FXDialogBox* dialog) {
    FXHorizontalFrame* frame =
        new FXHorizontalFrame(dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2, 4, 0);
    FXLabel* prefix = new FXLabel(frame, "Note:", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y);
    FXFontDesc desc;
    dialog->getApp()->getNormalFont()->getFontDesc(desc);
    desc.weight = FXFont::Bold;
    bold = new FXFont(dialog->getApp(), desc);
    bold->create();
    prefix->setFont(bold);
    new FXLabel(frame, "There is no undo support for this operation.", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y);
  }
  static FXDialogBox* warningDialog(FXDialogBox* owner) {
    FXDialogBox* warning = new FXDialogBox(owner, "QUELMA", DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 8, 8, 8, 8, 4, 4);
    actionRow(warning, {"Go Back", "Continue"});
    new FXLabel(warning, FXString::null, KUIMessageDialog::getWarningIcon(), LABEL_NORMAL | LAYOUT_CENTER_Y);
    new FXLabel(warning, FXString::null, nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    return warning;
  }

  bool solid;
  FXDialogBox* warning = nullptr;
  FXFont* bold = nullptr;
};

void bareCycle(BareFoxTree& tree) {
  FXDialogBox* dialog = tree.build();
  dialog->create();
  tree.destroy(dialog);
  drainEvents();
}

void offsetCycle(bool solid) {
  if (solid) {
    edtG_OffsetMeshDB* dialog = new edtG_OffsetMeshDB(offsetForm(), true);
    dialog->create();
    delete dialog;
  } else {
    edtG_OffsetShellMeshDB* dialog = new edtG_OffsetShellMeshDB(offsetForm(), true);
    dialog->create();
    delete dialog;
  }
  drainEvents();
}

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Arg 1: the solid layers dialog, 0: the shell layers dialog; both trees alternately, so that
// they share the same conditions. The ratios are the dialog's over bare FOX.
void BM_OffsetDialogOverBareFox(benchmark::State& state) {
  const bool solid = state.range(0) != 0;
  BareFoxTree tree(solid);
  double bareWall = 0, bareCpu = 0, dialogWall = 0, dialogCpu = 0;
  for (auto _ : state) {
    auto w0 = std::chrono::steady_clock::now();
    double c0 = cpuSeconds();
    bareCycle(tree);
    auto w1 = std::chrono::steady_clock::now();
    double c1 = cpuSeconds();
    offsetCycle(solid);
    auto w2 = std::chrono::steady_clock::now();
    double c2 = cpuSeconds();
    bareWall += std::chrono::duration<double, std::micro>(w1 - w0).count();
    dialogWall += std::chrono::duration<double, std::micro>(w2 - w1).count();
    bareCpu += (c1 - c0) * 1e6;
    dialogCpu += (c2 - c1) * 1e6;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_wall_us"] = bareWall / n;
  state.counters["dialog_wall_us"] = dialogWall / n;
  state.counters["wall_ratio"] = bareWall > 0 ? dialogWall / bareWall : 0;
  state.counters["bare_cpu_us"] = bareCpu / n;
  state.counters["dialog_cpu_us"] = dialogCpu / n;
  state.counters["cpu_ratio"] = bareCpu > 0 ? dialogCpu / bareCpu : 0;
}
BENCHMARK(BM_OffsetDialogOverBareFox)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  KUIApp app("zorbench", "ZOR");
  app.init(argc, argv);
  app.create();
  int count = 0;
  edtG_initialize(count);
  omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  benchmark::RunSpecifiedBenchmarks();
  edtG_finalize(count);
  KUIMessageDialog::releaseIcons();
  benchmark::Shutdown();
  return 0;
}
