// The Edit Mesh dialog's costs: an update that finds the method set unchanged, and a whole
// build, create and destroy against a bare FOX dialog with the same widget tree.
// Needs a display (DISPLAY=:99 under Xvfb).
#include "editmesh/edtG_EditMeshDB.h"
#include "editmesh/edtG_EditMeshForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "toolkit/KUIApp.h"
#include "session/sesG_SessionState.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

// Every heap allocation of the program is counted.
namespace {
std::atomic<long> allocations{0};

void* counted(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
// Out of line, so that the compiler does not mistake the replaced pair for a mismatch.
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

edtG_EditMeshForm* editMeshForm() { return omi_Singleton<edtG_EditMeshToolsetGui>::Instance().getEditMeshForm(); }

// Handles what the X server has sent, so that nothing piles up between iterations.
void drainEvents() {
  FXApp* app = KUIApp::getKUIApp();
  app->flush(true);
  for (int guard = 0; guard < 100000 && app->peekEvent(); ++guard) app->runOneEvent(false);
}

std::vector<FXListItem*> itemsOf(FXList* list) {
  std::vector<FXListItem*> items;
  for (FXint i = 0; i < list->getNumItems(); ++i) items.push_back(list->getItem(i));
  return items;
}

// Arg 0: the full method set (an orphan-mesh part); 1: the restricted set (an assembly).
void BM_ProcessUpdatesSameSet(benchmark::State& state) {
  const bool restricted = state.range(0) != 0;
  sesG_SessionState::Instance().SetDisplayedType(restricted ? "Assembly" : "Part");
  sesG_SessionState::Instance().SetCurrentPartIsOrphanMesh(!restricted);
  edtG_EditMeshForm* form = editMeshForm();
  form->handle(nullptr, FXSEL(SEL_COMMAND, 0), nullptr);  // opens the dialog, as the menu entry does
  KUIApp::getKUIApp()->settle();
  edtG_EditMeshDB* dialog = dynamic_cast<edtG_EditMeshDB*>(form->currentDialog());
  if (!dialog || form->hasRestrictedMethods() != restricted) {
    state.SkipWithError("the dialog did not open with the expected method set");
    return;
  }
  dialog->processUpdates();
  FXSwitcher* switcher = dialog->getMethodSwitcher();
  FXList* nodeList = dynamic_cast<FXList*>(switcher->childAtIndex(0)->getFirst());
  FXList* elementList = dynamic_cast<FXList*>(switcher->childAtIndex(1)->getFirst());
  const std::vector<FXListItem*> nodeItems = itemsOf(nodeList), elementItems = itemsOf(elementList);

  const long before = allocations.load();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) dialog->processUpdates();
  const auto stop = std::chrono::steady_clock::now();
  const long allocated = allocations.load() - before;

  const bool rebuilt = itemsOf(nodeList) != nodeItems || itemsOf(elementList) != elementItems;
  const double calls = static_cast<double>(state.iterations());
  state.counters["ns_per_call"] = std::chrono::duration<double, std::nano>(stop - start).count() / calls;
  state.counters["allocs_per_call"] = static_cast<double>(allocated) / calls;
  state.counters["lists_rebuilt"] = rebuilt ? 1 : 0;
  if (rebuilt) state.SkipWithError("an update with the same method set rebuilt the lists");
  form->deactivate();
  drainEvents();
}
BENCHMARK(BM_ProcessUpdatesSameSet)->Arg(0)->Arg(1);

// The same widget tree as the Edit Mesh dialog, built with FOX alone: action row with three
// buttons and a separator, the Category box with four radio buttons, the Method box with a
// switcher of four pages, each with a browse list and its items.
class BareFoxTree {
public:
  BareFoxTree() : category(1), node(1), element(1), mesh(1), refinement(1) {
    categoryTarget.connect(category);
    nodeTarget.connect(node);
    elementTarget.connect(element);
    meshTarget.connect(mesh);
    refinementTarget.connect(refinement);
  }

  FXDialogBox* build() {
    FXApp* app = KUIApp::getKUIApp();
    FXDialogBox* dialog = new FXDialogBox(app, "Edit Mesh", DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE | DECOR_RESIZE, 0,
                                          0, 0, 0, 8, 8, 8, 8, 4, 4);
    FXHorizontalFrame* row = new FXHorizontalFrame(dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0,
                                                   0, 0, 0, 0, 0, 4, 0, 8, 0);
    new FXHorizontalSeparator(dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | SEPARATOR_GROOVE);
    for (const char* label : {"OK", "Apply", "Cancel"})
      new FXButton(row, label, nullptr, dialog, FXDialogBox::ID_ACCEPT, BUTTON_NORMAL | LAYOUT_CENTER_X, 0, 0, 0, 0,
                   12, 12, 2, 2);
    FXGroupBox* box = new FXGroupBox(dialog, "Category", FRAME_GROOVE | LAYOUT_FILL_Y | LAYOUT_SIDE_LEFT, 0, 0, 0, 0,
                                     4, 4, 4, 4, 4, 4);
    const char* const categories[] = {"Node", "Element", "Mesh", "Refinement"};
    for (int i = 0; i < 4; ++i)
      new FXRadioButton(box, categories[i], &categoryTarget, FXDataTarget::ID_OPTION + i + 1);
    FXGroupBox* methods = new FXGroupBox(dialog, "Method", FRAME_GROOVE | LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
    FXSwitcher* switcher = new FXSwitcher(methods, LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    page(switcher, 5, &nodeTarget, {"Create", "Edit", "Delete", "Merge", "Adjust midside"});
    page(switcher, 9, &elementTarget,
         {"Create", "Delete", "Flip normal", "Orient stack direction", "Collapse edge (tri/quad)",
          "Split edge (tri/quad)", "Swap diagonal (tri)", "Split (quad to tri)", "Combine (tri to quad)"});
    page(switcher, 4, &meshTarget,
         {"Offset (create solid layers)", "Offset (create shell layers)", "Collapse short edges",
          "Convert tri to tet"});
    page(switcher, 3, &refinementTarget, {"Set size", "Remove size", "Remesh"});
    return dialog;
  }

private:
  static void page(FXSwitcher* switcher, FXint rows, FXDataTarget* target, std::initializer_list<const char*> labels) {
    FXVerticalFrame* frame = new FXVerticalFrame(switcher, FRAME_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    FXList* list =
        new FXList(frame, target, FXDataTarget::ID_VALUE, LIST_BROWSESELECT | HSCROLLING_OFF | LAYOUT_FILL);
    list->setNumVisible(rows);
    FXival data = 1;
    for (const char* label : labels) list->appendItem(label, nullptr, (void*)data++);
  }

  FXint category, node, element, mesh, refinement;
  FXDataTarget categoryTarget, nodeTarget, elementTarget, meshTarget, refinementTarget;
};

void editMeshCycle() {
  edtG_EditMeshDB* dialog = new edtG_EditMeshDB(editMeshForm());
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

// Arg 0: the bare FOX dialog; 1: the Edit Mesh dialog.
void BM_BuildCreateDestroy(benchmark::State& state) {
  BareFoxTree tree;
  const long before = allocations.load();
  for (auto _ : state) {
    if (state.range(0) == 0)
      bareFoxCycle(tree);
    else
      editMeshCycle();
  }
  state.counters["allocs_per_cycle"] = static_cast<double>(allocations.load() - before) / state.iterations();
}
BENCHMARK(BM_BuildCreateDestroy)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both, alternately, so that they share the same conditions; ratio is Edit Mesh over bare FOX.
void BM_EditMeshOverBareFox(benchmark::State& state) {
  BareFoxTree tree;
  double bare = 0, editMesh = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bareFoxCycle(tree);
    auto t1 = std::chrono::steady_clock::now();
    editMeshCycle();
    auto t2 = std::chrono::steady_clock::now();
    bare += std::chrono::duration<double, std::micro>(t1 - t0).count();
    editMesh += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  state.counters["bare_fox_us"] = bare / state.iterations();
  state.counters["edit_mesh_us"] = editMesh / state.iterations();
  state.counters["ratio"] = bare > 0 ? editMesh / bare : 0;
}
BENCHMARK(BM_EditMeshOverBareFox)->Unit(benchmark::kMicrosecond);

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
  benchmark::Shutdown();
  return 0;
}
