#ifndef MESHVIEWTEST_H
#define MESHVIEWTEST_H

#include "zor_test_support.h"

#include "zorC_TrafficLog.h"
#include "zorG_MeshView3D.h"
#include "zorK_Kernel.h"

#include "session/sesG_SessionState.h"

#include <fx.h>
#include <fx3d.h>
#include <gtest/gtest.h>

#include <memory>

// A 3D view of the part "Plate" of the sample model "Bracket" (the kernel on the standard
// sample models), alone in a 320 x 240 main window, shown. A fixture that must hear the log
// from the window's creation on makes the view, adds its sink, then shows it.
class MeshViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    makeView();
    showView();
  }
  void TearDown() override {
    delete window;
    delete visual;
    kernel.reset();
  }
  void makeView() {
    sesG_SessionState::Instance().SetModelName(cow_String("Bracket"));
    kernel.reset(new zorK_Kernel(log, zorK_ProcedureRegistry::standard(), zorK_ModelDatabase::standard()));
    kernel->nodeSelection().setPart("Plate");
    window = new FXMainWindow(&zorTestApp(), "view", nullptr, nullptr, DECOR_ALL, 0, 0, 320, 240);
    visual = new FXGLVisual(&zorTestApp(), VISUAL_DOUBLEBUFFER);
    view = new zorG_MeshView3D(window, visual, log, *kernel);
  }
  void showView() {
    window->create();
    window->show(PLACEMENT_SCREEN);
    settle();
  }

  zorC_TrafficLog log;
  std::unique_ptr<zorK_Kernel> kernel;
  FXMainWindow* window = nullptr;
  FXGLVisual* visual = nullptr;
  zorG_MeshView3D* view = nullptr;
};

#endif
