// The main window from 800 x 600 up: every panel whole inside it, and the room beyond that
// going to the 3D view and the log.
#include "zor_test_support.h"

#include "zorC_TrafficLog.h"
#include "zorG_HostWindow.h"
#include "zorG_MeshView3D.h"
#include "zorG_TrafficLogPane.h"
#include "zorK_Kernel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Where w lies in the window's coordinates.
FXRectangle placeOf(FXWindow* w, FXWindow* top) {
  FXint x = 0, y = 0;
  w->translateCoordinatesTo(x, y, top, 0, 0);
  return FXRectangle((FXshort)x, (FXshort)y, (FXshort)w->getWidth(), (FXshort)w->getHeight());
}

TEST(HostWindowLayout, EveryPanelIsWholeFrom800x600AndTheViewAndLogTakeTheRest) {
  zorC_TrafficLog log;
  zorK_Kernel kernel(log, zorK_ProcedureRegistry::standard(), zorK_ModelDatabase::standard());
  zorG_HostWindow* window = new zorG_HostWindow(&zorTestApp(), log, kernel);
  window->create();
  window->show(PLACEMENT_SCREEN);
  FXint viewArea[2] = {0, 0}, logArea[2] = {0, 0};
  const FXint sizes[2][2] = {{800, 600}, {1180, 660}};
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(sizes[s][0]);
    window->resize(sizes[s][0], sizes[s][1]);
    window->layout();
    settle();
    // Every group box (the panels) and the view lie whole inside the window.
    std::vector<FXWindow*> panels;
    std::vector<FXWindow*> todo = {window};
    while (!todo.empty()) {
      FXWindow* w = todo.back();
      todo.pop_back();
      for (FXWindow* c = w->getFirst(); c; c = c->getNext()) {
        if (!c->shown()) continue;
        if (dynamic_cast<FXGroupBox*>(c)) panels.push_back(c);
        todo.push_back(c);
      }
    }
    ASSERT_GE(panels.size(), 6u);
    for (FXWindow* p : panels) {
      FXRectangle r = placeOf(p, window);
      std::string name = dynamic_cast<FXGroupBox*>(p)->getText().text();
      EXPECT_GE(r.x, 0) << name;
      EXPECT_GE(r.y, 0) << name;
      EXPECT_LE(r.x + r.w, window->getWidth()) << name;
      EXPECT_LE(r.y + r.h, window->getHeight()) << name;
      // No panel is squeezed below what it asks for, but where it stretches (its list or
      // view scrolls or shrinks), and none below a size that still shows it.
      if (!(p->getLayoutHints() & LAYOUT_FILL_Y)) {
        EXPECT_GE(r.h, p->getDefaultHeight()) << name;
      }
      if (!(p->getLayoutHints() & LAYOUT_FILL_X)) {
        EXPECT_GE(r.w, p->getDefaultWidth()) << name;
      }
      EXPECT_GE(r.w, 200) << name;
      EXPECT_GE(r.h, 30) << name;
    }
    viewArea[s] = window->getMeshView()->getWidth() * window->getMeshView()->getHeight();
    logArea[s] = window->getLogPane()->getWidth() * window->getLogPane()->getHeight();
    EXPECT_GE(window->getMeshView()->getWidth(), 150);
    EXPECT_GE(window->getMeshView()->getHeight(), 100);
  }
  EXPECT_GT(viewArea[1], viewArea[0]);
  EXPECT_GT(logArea[1], logArea[0]);
  delete window;
}
}
