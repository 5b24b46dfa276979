// A host that takes the module as an integrator's program would: it initializes the module,
// takes the Edit Mesh toolset, puts its entry into its own Mesh menu and its group into its
// toolbox, opens the chooser from that entry and commits it, and checks that the procedure
// start reaches its kernel; then it tears everything down in reverse order. Prints what
// failed and exits 1, or exits 0.
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"
#include "refiner/mrfG_Initialize.h"
#include "refiner/mrfG_MeshRefinerToolsetGui.h"

#include "automation/KUIInputDriver.h"
#include "modes/kerC_Kernel.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIForm.h"

#include <fx.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The host's kernel: it only notes the procedures the GUI starts.
class StartLog : public kerC_Kernel {
public:
  // Notes each start as "procedure on toolset", the form in which main compares it; the flag is
  // ignored.
  void procedureStarted(const cow_String& procedure, const cow_String& toolset, bool) override {
    starts.push_back(procedure.Str() + " on " + toolset.Str());
  }
  // Replies are dropped, since this host checks only that a start arrives.
  void procedureData(KUIForm&, int, const omu_PrimTuple&) override {}
  std::vector<std::string> starts;
};

int failures = 0;

// A failed check is printed and counted but does not stop the run, so one run reports everything
// that is wrong and the teardown still takes place.
void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "installed_host: %s\n", what);
  ++failures;
}

}  // namespace

int main(int argc, char** argv) {
  KUIApp* app = new KUIApp("installed_host", "ZOR");
  app->init(argc, argv);
  // The kernel is a local of main and is installed by address, so it has to be uninstalled before
  // main returns.
  StartLog kernel;
  kerC_Kernel::Install(&kernel);

  FXMainWindow* window = new FXMainWindow(app, "installed host", nullptr, nullptr, DECOR_ALL, 0, 0, 400, 200);
  FXMenuBar* menuBar = new FXMenuBar(window, LAYOUT_SIDE_TOP | LAYOUT_FILL_X);
  FXMenuPane* meshMenu = new FXMenuPane(window);
  new FXMenuTitle(menuBar, "&Mesh", nullptr, meshMenu);
  FXHorizontalFrame* toolbox = new FXHorizontalFrame(window, LAYOUT_SIDE_LEFT | LAYOUT_FILL_Y);
  app->setMainWindow(window);
  // Named before the toolset is activated, because the toolset puts its group into this area.
  app->setToolboxArea(toolbox);

  int libraries = 0;
  edtG_initialize(libraries);
  check(libraries == 2, "edtG_initialize raises the tally by one for the module and one for the Mesh Refiner");
  // The reference is good only until edtG_finalize destroys the toolset; after that the checks
  // look at the singleton's pointer instead.
  edtG_EditMeshToolsetGui& toolset = omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  check(&omi_Singleton<edtG_EditMeshToolsetGui>::Instance() == &toolset, "Instance() gives the one toolset");
  check(omi_SingletonBase<edtG_EditMeshToolsetGui>::instance == &toolset, "the singleton pointer is the toolset");
  // The menu entry and the toolbox group are built before app->create(), which then creates their
  // windows along with the rest.
  toolset.createMenuItems(meshMenu);
  toolset.activate();

  app->create();
  window->show(PLACEMENT_SCREEN);
  app->settle();

  check(toolbox->numChildren() == 1, "the toolset puts its toolbox group into the host's toolbox area");

  // An empty menu gives a null first child, which dynamic_cast passes on as null, so the check
  // below reports it without a crash.
  FXMenuCommand* entry = dynamic_cast<FXMenuCommand*>(meshMenu->getFirst());
  check(entry && entry->getText() == "Edit...", "createMenuItems puts \"Edit...\" into the Mesh menu");
  KUIForm* form = entry ? dynamic_cast<KUIForm*>(entry->getTarget()) : nullptr;
  check(form != nullptr, "the menu entry's target is a form");
  // Without an entry or a form there is nothing to open. The checks above have already counted the
  // failure, so these steps are skipped.
  if (entry && form) {
    KUIInputDriver::chooseMenuEntry(entry);
    app->settle();
    KUIDialog* dialog = form->currentDialog();
    check(dialog && dialog->shown(), "choosing the entry shows the Edit Mesh chooser");
    check(KUIInputDriver::press("edtG_EditMeshDB/OK"), "the chooser has its OK button under its alias name");
    app->settle();
    // The whole list is compared, so a second start or a start on another toolset fails as well as
    // a missing one.
    check(kernel.starts == std::vector<std::string>{"edtK_EditNode on Mesh Editor"},
          "OK in the chooser starts Node, Edit (edtK_EditNode) from the toolset");
    check(!form->isActive(), "OK closes the chooser's form");
  }
  check(toolset.getName() == "Mesh Editor", "the Edit Mesh toolset is the one named \"Mesh Editor\"");
  mrfG_MeshRefinerToolsetGui& refiner = omi_Singleton<mrfG_MeshRefinerToolsetGui>::Instance();
  check(&omi_Singleton<mrfG_MeshRefinerToolsetGui>::Instance() == &refiner, "Instance() gives the one Mesh Refiner");
  check(refiner.getName() == "Mesh Refiner", "the Mesh Refiner toolset is the one named \"Mesh Refiner\"");
  check(toolset.getForm("edtG_CreateElemTipForm3") != nullptr, "getForm answers a tip form name");
  check(toolset.getForm("no such form") == nullptr, "getForm answers null for a name no form has");

  // The toolset goes first, while the application and the toolbox holding its group still exist;
  // the kernel is uninstalled only once the module is finished.
  toolset.deactivate();
  edtG_finalize(libraries);
  check(libraries == 0, "edtG_finalize lowers the tally back");
  check(omi_SingletonBase<edtG_EditMeshToolsetGui>::instance == nullptr, "edtG_finalize destroys the toolset");
  kerC_Kernel::Install(nullptr);
  // In FOX a menu pane is a shell window that its owner does not delete, so it is deleted by hand,
  // before the window that owns it.
  delete meshMenu;
  delete window;
  delete app;
  if (failures == 0) std::printf("installed_host: the module started, showed its chooser, started a procedure and stopped\n");
  return failures == 0 ? 0 : 1;
}
