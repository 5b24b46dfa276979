// The module's start and its idle update:
//  - BM_ModuleStart: edtG_initialize, the Edit Mesh toolset with its toolbox button and menu
//    entry, and its activation, against a bare FOX program creating the same windows (a
//    toolbox frame with one toolbar button and its icon, a menu command), side by side;
//  - BM_ProcessUpdatesSameSet: the chooser's update when the method set has not changed, which
//    must neither allocate nor rebuild its lists (arg 0: full set, 1: restricted).
#include "BenchCost.h"
#include "BenchModule.h"
#include "BenchWidgetTree.h"

#include "editmesh/edtG_EditMeshDB.h"
#include "editmesh/edtG_EditMeshForm.h"
#include "elemtip/edtG_ToolboxIcon.h"
#include "frame/edtG_EditMeshToolsetGui.h"

#include "toolkit/KUIApp.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

KUIApp* app() { return KUIApp::getKUIApp(); }

// What a start made: the last toolbox group and the menu pane's entries.
std::string startedWindows(FXMenuPane* pane) {
  return BenchWidgetTree::describe(app()->getToolboxArea()->getLast()) + BenchWidgetTree::describe(pane->getFirst());
}

// The host lays out its toolbox and menu with what was added, and the X queue is drained.
void layOut(FXMenuPane* pane) {
  app()->getToolboxArea()->layout();
  pane->layout();
  app()->drainEvents();
}

void moduleStart(FXMenuPane* pane) {
  BenchModule::start(pane);
  layOut(pane);
}

// The bare FOX start; its icon is the caller's to delete.
FXIcon* foxStart(FXMenuPane* pane) {
  FXHorizontalFrame* group =
      new FXHorizontalFrame(app()->getToolboxArea(), FRAME_NONE | LAYOUT_LEFT, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
  group->create();
  FXIcon* icon = new FXXPMIcon(app(), edtG_toolboxIconXpm);
  (new FXButton(group, "\tEdit Mesh", icon, nullptr, 0, BUTTON_TOOLBAR | FRAME_RAISED | ICON_ABOVE_TEXT, 0, 0, 0, 0, 2,
                2, 2, 2))->create();
  (new FXMenuCommand(pane, "&Edit...", nullptr, nullptr, 0))->create();
  layOut(pane);
  return icon;
}

void foxStop(FXMenuPane* pane, FXIcon* icon) {
  delete app()->getToolboxArea()->getLast();
  delete pane->getFirst();
  delete icon;
  app()->drainEvents();
}

void BM_ModuleStart(benchmark::State& state) {
  BenchModule::down();
  app()->getToolboxArea();  // exists before either start, as a host's main window does
  app()->drainEvents();
  FXMenuPane pane(app()->getDialogOwner());
  pane.create();
  moduleStart(&pane);
  const std::string module = startedWindows(&pane);
  BenchModule::down();
  FXIcon* icon = foxStart(&pane);
  const std::string fox = startedWindows(&pane);
  foxStop(&pane, icon);
  if (module != fox) {
    std::fprintf(stderr, "module:\n%sFOX:\n%s", module.c_str(), fox.c_str());
    state.SkipWithError("the module's windows and bare FOX's differ (printed above)");
    return;
  }
  BenchSideBySide sides;
  bool moduleFirst = true;
  for (auto _ : state) {
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == moduleFirst) {
        sides.addModule(BenchCost::of([&] { moduleStart(&pane); }));
        BenchModule::down();
      } else {
        FXIcon* made = nullptr;
        sides.addFox(BenchCost::of([&] { made = foxStart(&pane); }));
        foxStop(&pane, made);
      }
    }
    moduleFirst = !moduleFirst;
  }
  sides.report(state);
}
BENCHMARK(BM_ModuleStart)->Unit(benchmark::kMicrosecond);

std::vector<FXListItem*> itemsOf(FXList* list) {
  std::vector<FXListItem*> items;
  for (FXint i = 0; i < list->getNumItems(); ++i) items.push_back(list->getItem(i));
  return items;
}

void BM_ProcessUpdatesSameSet(benchmark::State& state) {
  const bool restricted = state.range(0) != 0;
  BenchModule::resetChooser(restricted);
  edtG_EditMeshForm* form = BenchModule::up().getEditMeshForm();
  form->handle(nullptr, FXSEL(SEL_COMMAND, 0), nullptr);  // opens the dialog, as the menu entry does
  app()->settle();
  auto* dialog = dynamic_cast<edtG_EditMeshDB*>(form->currentDialog());
  if (!dialog || form->hasRestrictedMethods() != restricted) {
    state.SkipWithError("the dialog did not open with the expected method set");
    return;
  }
  dialog->processUpdates();
  FXSwitcher* switcher = dialog->getMethodSwitcher();
  auto* nodeList = dynamic_cast<FXList*>(switcher->childAtIndex(0)->getFirst());
  auto* elementList = dynamic_cast<FXList*>(switcher->childAtIndex(1)->getFirst());
  const std::vector<FXListItem*> nodeItems = itemsOf(nodeList), elementItems = itemsOf(elementList);

  BenchCost total;
  for (auto _ : state) total += BenchCost::of([&] { dialog->processUpdates(); });

  const bool rebuilt = itemsOf(nodeList) != nodeItems || itemsOf(elementList) != elementItems;
  const double calls = static_cast<double>(state.iterations());
  state.counters["cpu_ns_per_call"] = total.cpuNs / calls;
  if (BenchAllocations::available()) {
    state.counters["mallocs_per_call"] = static_cast<double>(total.mallocs) / calls;
    state.counters["news_per_call"] = static_cast<double>(total.news) / calls;
  }
  state.counters["lists_rebuilt"] = rebuilt ? 1 : 0;
  if (rebuilt) state.SkipWithError("an update with the same method set rebuilt the lists");
  if (BenchAllocations::available() && total.mallocs != 0) state.SkipWithError("an unchanged update allocated");
  BenchModule::resetChooser(false);
}
BENCHMARK(BM_ProcessUpdatesSameSet)->Arg(0)->Arg(1);

}  // namespace
