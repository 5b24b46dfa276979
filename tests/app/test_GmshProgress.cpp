// Gmsh's window while the worker reads a file, in the host's window: Cancel ends the worker
// and leaves the model with its unsaved edits; a file Gmsh fails on does too; what a read
// changed of a file is told once after the open.
#include "HostWindowTest.h"
#include "MessageWatch.h"
#include "zor_test_support.h"

#include "zorC_TrafficLog.h"
#include "zorG_GmshProgress.h"
#include "zorG_HostWindow.h"
#include "zorG_NodePanel.h"
#include "zorK_Kernel.h"
#include "zorK_MeshDocument.h"

#include "automation/KUIInputDriver.h"
#include "modes/mmgG_ModeStack.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIMessageDialog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
typedef std::vector<std::string> Lines;

std::string scratch(const std::string& name) {
  static std::string folder;
  if (folder.empty()) {
    char pattern[] = "/tmp/zor-gmshprogress-XXXXXX";
    folder = ::mkdtemp(pattern);
  }
  return folder + "/" + name;
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

class GmshProgress : public HostWindowTest {
protected:
  void TearDown() override {
    zorG_GmshProgress::setRunningObserver(nullptr);
    HostWindowTest::TearDown();
  }
  // A node of the plate moved, through the node panel as a person moves it: an unsaved edit.
  void editPlate() {
    zorG_NodePanel* panel = window->getNodePanel();
    panel->getMoveField()->setText("5 6 8 0");
    panel->handle(panel->getMoveField(), FXSEL(SEL_COMMAND, zorG_NodePanel::ID_MOVE), nullptr);
    settle();
  }
  const zorK_ModelDatabase::Node* plateNode(int label) {
    const zorK_ModelDatabase::Model* bracket = kernel.model().findModel("Bracket");
    if (!bracket) return nullptr;
    for (const zorK_ModelDatabase::Node& n : bracket->parts.front().nodes)
      if (n.label == label) return &n;
    return nullptr;
  }
  bool logged(const std::string& line) const {
    for (const std::string& l : log.lines())
      if (l == line) return true;
    return false;
  }
};

// The worker waits for ever on a named pipe nobody writes to; Cancel in Gmsh's window ends it.
TEST_F(GmshProgress, CancelEndsTheWorkerAndKeepsTheModelWithItsEdits) {
  editPlate();
  ASSERT_NE(plateNode(5), nullptr);
  ASSERT_EQ(plateNode(5)->x, 6);
  const std::string fifo = scratch("pipe.geo"), file = scratch("waits.geo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  writeText(file, "Point(1) = {0, 0, 0};\nInclude \"" + fifo + "\";\n");
  bool ran = false;
  std::string shownMessage;
  zorG_GmshProgress::setRunningObserver([&](zorG_GmshProgress& progress) {
    ran = true;
    // The window comes up after a moment: the moment is over now.
    ASSERT_TRUE(fireTimeout(&progress, zorG_GmshProgress::ID_SHOW));
    settle();
    EXPECT_TRUE(progress.shown());
    shownMessage = progress.getMessage();
    EXPECT_TRUE(KUIInputDriver::click(progress.getCancelButton()));
  });
  EXPECT_FALSE(window->openFile(file));
  EXPECT_TRUE(ran) << "the window's loop ran while Gmsh worked";
  EXPECT_FALSE(shownMessage.empty());
  EXPECT_EQ(messages, Lines{}) << "a cancel is no error";
  EXPECT_TRUE(logged("open waits.geo: cancelled"));
  ASSERT_NE(plateNode(5), nullptr) << "the model open before stays";
  EXPECT_EQ(plateNode(5)->x, 6) << "with its unsaved edit";
  EXPECT_EQ(window->document().path(), "");
  // The worker is gone: the pipe has no reader left.
  errno = 0;
  EXPECT_LT(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK), 0);
  EXPECT_EQ(errno, ENXIO);
}

// A file that Gmsh fails on (and that would end the program if Gmsh read it here) leaves the
// model open before, with its unsaved edits, and says what happened.
TEST_F(GmshProgress, AFileGmshFailsOnLeavesTheModelWithItsEdits) {
  editPlate();
  const std::string file = scratch("announced.msh");
  writeText(file, "$MeshFormat\n4 0 8\n$EndMeshFormat\n$Nodes\n1 21\n1 2 0 4\n1 0 0 0\n2 1 0 0\n3 1 1 0\n");
  EXPECT_FALSE(window->openFile(file));
  EXPECT_EQ(messages, Lines{"Cannot open " + file + ": Could not read nodes"});
  ASSERT_NE(plateNode(5), nullptr);
  EXPECT_EQ(plateNode(5)->x, 6);
}

// What the reading changed of the file is told once, after the open, in a warning.
TEST_F(GmshProgress, WhatTheReadingChangedIsToldOnceAfterTheOpen) {
  const std::string file = scratch("renumbered.msh");
  writeText(file, "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n$EndNodes\n"
                  "$Elements\n1\n0 2 2 0 1 1 2 3\n$EndElements\n");
  ASSERT_TRUE(window->openFile(file));
  const std::string text = "Opened renumbered.msh:\nElement 0 is numbered 1 (Gmsh numbers elements from 1).";
  EXPECT_EQ(messages, Lines{text});
  EXPECT_TRUE(logged("open renumbered.msh: 3 nodes, 1 elements"));
}
}  // namespace
