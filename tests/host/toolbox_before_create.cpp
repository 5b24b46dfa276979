// A host that builds the Edit Mesh toolset between its application's init and create and names
// no toolbox area: the toolbox group goes into the holder the toolkit makes, which FXApp::create
// creates with every other window, and the menu entry then opens the chooser.
#include "automation/KUIInputDriver.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIForm.h"
#include "values/omi_Singleton.h"

#include <cstdio>

namespace {
int passed = 0, failed = 0;
void check(bool ok, const char* what) {
  ++(ok ? passed : failed);
  if (!ok) std::printf("FAILED: %s\n", what);
}
}  // namespace

int main(int argc, char** argv) {
  KUIApp* app = new KUIApp("toolbox_before_create", "ZOR");
  app->init(argc, argv);
  FXMainWindow* window = new FXMainWindow(app, "host", nullptr, nullptr, DECOR_ALL, 0, 0, 300, 200);
  FXMenuPane* meshMenu = new FXMenuPane(window);
  app->setMainWindow(window);

  int libraries = 0;
  edtG_initialize(libraries);
  edtG_EditMeshToolsetGui& toolset = omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  toolset.createMenuItems(meshMenu);
  toolset.activate();
  app->create();
  window->show(PLACEMENT_SCREEN);
  app->settle();

  FXComposite* holder = app->getToolboxArea();
  check(holder->id() != 0, "the toolbox holder is created with the application");
  check(holder->numChildren() == 1 && holder->getFirst()->id() != 0, "the toolset's group is in it, created");
  FXMenuCommand* entry = dynamic_cast<FXMenuCommand*>(meshMenu->getFirst());
  KUIForm* form = entry ? dynamic_cast<KUIForm*>(entry->getTarget()) : nullptr;
  check(form != nullptr, "the menu entry's target is a form");
  if (form) {
    KUIInputDriver::chooseMenuEntry(entry);
    app->settle();
    check(form->currentDialog() && form->currentDialog()->shown(), "the entry shows the chooser");
  }

  toolset.deactivate();
  edtG_finalize(libraries);
  delete meshMenu;
  delete window;
  delete app;
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
