/*
 * Builds one toolkit application per process and brings the module up on a session already set to
 * an orphan-mesh part.
 */
#include "FuzzApp.h"

#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "session/sesG_SessionState.h"
#include "toolkit/KUIApp.h"

KUIApp* FuzzApp::init() {
  static int appArgc = 1;
  static char appName[] = "zorfuzz";
  static char* appArgv[] = {appName, nullptr};
  static KUIApp* app = new KUIApp("zorfuzz", "ZOR");
  app->init(appArgc, appArgv);
  return app;
}

edtG_EditMeshToolsetGui& FuzzApp::startModule() {
  sesG_SessionState::Instance().SetDisplayedType("Part");
  sesG_SessionState::Instance().SetCurrentPartIsOrphanMesh(true);
  // This tally ends with the call, since no edtG_finalize here ever balances it.
  int count = 0;
  edtG_initialize(count);
  edtG_EditMeshToolsetGui& toolset = omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  toolset.activate();
  return toolset;
}
