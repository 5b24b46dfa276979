// The sample host's edtK_EditNode with the module's real form and dialog: the data it hands
// over, the moves it makes, the coordinate-system request and the live coordinate summary.
#include "zor_test_support.h"
#include "MessageWatch.h"

#include "zorC_TrafficLog.h"
#include "zorK_EditNodeProcedure.h"
#include "zorK_Kernel.h"
#include "zorK_ModelChange.h"

#include "automation/KUIInputDriver.h"
#include "editnodes/edtG_EditNodesDB.h"
#include "editnodes/edtG_EditNodesForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"
#include "modes/mmgG_ModeStack.h"
#include "query/qryG_Proxy.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIMessageDialog.h"
#include "values/nex_Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

typedef std::vector<std::string> Lines;

class EditNodeProcedure : public ::testing::Test {
protected:
  EditNodeProcedure() : kernel(log, zorK_ProcedureRegistry::standard(), zorK_ModelDatabase::standard()) {}

  void SetUp() override {
    mmgG_ModeStack::Instance().Clear();
    sesG_SessionState::Instance().Reset();
    sesG_SessionState::Instance().SetModelName(cow_String(kernel.model().models().at(0).name));
    sesG_SessionState::Instance().SetDisplayedType("Part");
    kernel.install();
    messageWatch.start([this](const KUIMessageDialog& d) { messages.push_back(d.getText().text()); });
    edtG_initialize(count);
    form = omi_Singleton<edtG_EditMeshToolsetGui>::Instance().getEditNodesForm();
    ASSERT_NE(form, nullptr);
  }
  void TearDown() override {
    messageWatch.stop();
    kernel.shutdown();
    KUIMessageDialog::releaseIcons();
    edtG_finalize(count);
    kerC_Kernel::Install(nullptr);
    settle();
  }

  void start(const std::vector<int>& nodes, const std::string& csys = "") {
    kernel.nodeSelection().setNodes(nodes);
    kernel.nodeSelection().setCsys(csys);
    omi_Singleton<edtG_EditMeshToolsetGui>::Instance().findInstaller("edtK_EditNode")->start();
    settle();
  }
  Lines since(size_t from) const { return Lines(log.lines().begin() + from, log.lines().end()); }
  static void type(int row, const char* text) {
    ASSERT_TRUE(KUIInputDriver::typeInto("edtG_EditNodesDB/Coord " + std::to_string(row), text));
    settle();
  }
  static void press(const char* button) {
    ASSERT_TRUE(KUIInputDriver::press(std::string("edtG_EditNodesDB/") + button));
    qryG_Proxy::DeliverPending();
    settle();
  }
  const zorK_ModelDatabase::Node& node(int label) const {
    const zorK_ModelDatabase::Part* part = kernel.model().findPart(kernel.model().models().at(0).name, "Plate");
    for (const zorK_ModelDatabase::Node& n : part->nodes)
      if (n.label == label) return n;
    static zorK_ModelDatabase::Node none{0, 0, 0, 0};
    return none;
  }
  bool dialogUp() const { return form->getDialog() && form->getDialog()->shown(); }

  // Sends a reply of the form's own, as a dialog would.
  void send(const omu_PrimTuple& reply, int code) {
    form->procedureData = reply;
    form->sendProcedureData(code);
    settle();
  }
  // Builds the seven values of a move. keep has a bit for each coordinate to leave alone: 4 for
  // the first, 2 for the second and 1 for the third, so 5 moves only the second and 3 only the
  // first. offsets is 1 to move by the values and 0 to move to them.
  static omu_PrimTuple move(double a, double b, double c, int keep, int offsets) {
    omu_PrimTuple t('(', 7);
    t.Put(0);
    t.Put(a);
    t.Put(b);
    t.Put(c);
    t.Put(keep);
    t.Put(offsets);
    t.Put(0);
    return t;
  }

  int count = 0;
  zorC_TrafficLog log;
  zorK_Kernel kernel;
  edtG_EditNodesForm* form = nullptr;
  std::vector<std::string> messages;
  MessageWatch messageWatch;
};

TEST_F(EditNodeProcedure, WithoutNodesItEndsAtOnce) {
  start({});
  EXPECT_EQ(log.lines(), (Lines{"start edtK_EditNode on Mesh Editor",
                                "edtK_EditNode has no nodes to edit: choose nodes of Plate first",
                                "end edtK_EditNode"}));
  EXPECT_FALSE(dialogUp());
  start({42});  // a label the part does not have
  EXPECT_TRUE(kernel.running().empty());
}

TEST_F(EditNodeProcedure, HandsTheSummaryMovesByOffsetsAndEndsOnOk) {
  start({1, 2, 3});
  ASSERT_TRUE(dialogUp());
  EXPECT_EQ(form->getSavedData().ToText(), "(0, 3, 4, 0, 0, 0, 10, 0, 0, 3, 0, 1, 0, 1)");
  size_t at = log.lines().size();
  // Only the second row is filled in, so the reply carries the offset 2 with keep 5, and x and z
  // of the three nodes stay as they were.
  type(2, "2");
  press("OK");
  EXPECT_EQ(since(at), (Lines{"reply edtG_EditNodesForm 57 (0, 0, 2, 0, 5, 1, 0)", "node 1 of Plate now at (0, 2, 0)",
                              "node 2 of Plate now at (5, 2, 0)", "node 3 of Plate now at (10, 2, 0)",
                              "end edtK_EditNode"}));
  EXPECT_FALSE(dialogUp());
  EXPECT_EQ(node(2).y, 2);
  EXPECT_EQ(node(4).y, 5) << "other nodes stay";
}

// Each reply is a step of what it moved: one node moved keeps one node, a move by nothing is no
// step, a refused move none either; undone, the node is back where it was.
TEST_F(EditNodeProcedure, EachReplysStepHoldsTheNodesItMovedAndNoOthers) {
  start({5});
  ASSERT_TRUE(dialogUp());
  const zorK_UndoHistory& history = kernel.history();
  send(move(0, 0, 0, 3, 1), 61);  // by nothing
  EXPECT_FALSE(history.canUndo());
  send(move(1.5, 0, 0, 3, 1), 61);
  ASSERT_EQ(history.history().size(), 1u);
  const zorK_UndoHistory::PartChange& c = history.history()[0].parts.at(0);
  EXPECT_EQ(c.nodes.gone, std::vector<size_t>{4});
  EXPECT_EQ(c.nodes.came, std::vector<size_t>{4});
  ASSERT_EQ(c.nodes.held.size(), 1u);
  EXPECT_EQ(c.nodes.held[0].x, 5) << "where node 5 was";
  EXPECT_TRUE(c.elements.empty());
  EXPECT_TRUE(history.history()[0].regions.empty());
  EXPECT_EQ(node(5).x, 6.5);
  messages.clear();
  EXPECT_THROW(kernel.procedureData(*form, 61, move(1e300, 0, 0, 3, 0)), nex_Exception);
  EXPECT_EQ(history.history().size(), 1u) << "a refused move is no step";
  ASSERT_TRUE(kernel.undo());
  EXPECT_EQ(node(5).x, 5);
  EXPECT_EQ(history.history()[0].parts[0].nodes.held[0].x, 6.5) << "the step holds where the node was moved to";
  press("Cancel");
}

// The view and the panels hear of a reply as what it changed: a move by nothing changed nothing
// of the model and is no cause to make the part again; a move is heard as its step.
TEST_F(EditNodeProcedure, AMoveByNothingIsHeardAsNoChangeOfTheModel) {
  start({5});
  ASSERT_TRUE(dialogUp());
  std::vector<zorK_ModelChange::Kind> heard;
  kernel.addModelListener([&](const zorK_ModelChange& c) { heard.push_back(c.kind); });
  send(move(0, 0, 0, 3, 1), 61);  // by nothing
  EXPECT_EQ(heard, std::vector<zorK_ModelChange::Kind>{zorK_ModelChange::MARKS});
  heard.clear();
  send(move(1.5, 0, 0, 3, 1), 61);
  EXPECT_EQ(heard, std::vector<zorK_ModelChange::Kind>{zorK_ModelChange::STEP});
  press("Cancel");
}

TEST_F(EditNodeProcedure, ApplyKeepsRunningAndTheQueryFollowsTheNodes) {
  start({4, 5});
  type(1, "1");
  press("Apply");
  EXPECT_EQ(kernel.running(), Lines{"edtK_EditNode"});
  EXPECT_TRUE(dialogUp());
  EXPECT_EQ(node(4).x, 1);
  // A move made elsewhere reaches the open dialog through the query.
  kernel.model().findModel(kernel.model().models().at(0).name)->parts[0].nodes[4].y = 9;  // node 5
  // The model was changed directly, which tells nobody. hostChanged() announces it, and
  // DeliverPending() then brings it to the dialog's query. Of nodes 4 and 5 the larger y is now 9.
  kernel.hostChanged();
  qryG_Proxy::DeliverPending();
  settle();
  EXPECT_EQ(form->getDialog()->getState().maxCoord[1], 9);
  press("Cancel");
  EXPECT_TRUE(kernel.running().empty());
  EXPECT_FALSE(dialogUp());
}

TEST_F(EditNodeProcedure, CoordinatesInEachKindOfSystemMoveTheNodeThere) {
  struct Case {
    const char* csys;  // "" global
    const char* row1;
    double x, y, z;   // node 5, from (5, 5, 0)
  } cases[] = {
      {"", "7", 7, 5, 0},
      {"Frame-A", "-2", 3, 5, 0},            // cartesian at (5, 0, 0): local x -2 is global 3
      {"Frame-B", "1.4142135623730951", 1, 1, 0},  // cylindrical radius about the z axis, angle 45 kept
      {"Frame-C", "0.5", 5, 5, 9.5},         // spherical about (5, 5, 10): node 5 lies straight below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.csys ? c.csys : "global");
    zorK_ModelDatabase::Node& n = kernel.model().findModel(kernel.model().models().at(0).name)->parts[0].nodes[4];
    n.x = 5;
    n.y = 5;
    n.z = 0;
    start({5}, c.csys);
    ASSERT_TRUE(dialogUp());
    ASSERT_TRUE(KUIInputDriver::pressRadio("edtG_EditNodesDB/Coordinates"));
    settle();
    type(1, c.row1);
    press("OK");
    EXPECT_NEAR(node(5).x, c.x, 1e-9);
    EXPECT_NEAR(node(5).y, c.y, 1e-9);
    EXPECT_NEAR(node(5).z, c.z, 1e-9);
    EXPECT_TRUE(kernel.running().empty());
  }
}

TEST_F(EditNodeProcedure, SelectingASystemShowsTheDialogAgainInIt) {
  start({3});
  press("Select");
  // Select takes the dialog down but does not end the procedure, which waits for the host to
  // choose a system.
  EXPECT_FALSE(dialogUp());
  EXPECT_EQ(kernel.running(), Lines{"edtK_EditNode"});
  size_t at = log.lines().size();
  kernel.nodeSelection().setCsys("Frame-B");
  // The new selection takes effect only with this announcement; the procedure then logs the system
  // and shows its dialog again.
  kernel.hostChanged();
  settle();
  ASSERT_TRUE(dialogUp());
  EXPECT_EQ(since(at).at(0), "edtK_EditNode now works in Frame-B");
  EXPECT_EQ(form->getDialog()->getState().csysType, 2);
  EXPECT_FALSE(form->getDialog()->isCsysRequested());
  EXPECT_DOUBLE_EQ(form->getDialog()->getState().minCoord[0], 10);  // radius of (10, 0, 0)
}

// What the kernel cannot take it refuses as a kernel does: the send it was given fails with the
// reason, nothing moves, and the procedure waits for a reply it can take.
TEST_F(EditNodeProcedure, RepliesItCannotTakeAreRefusedToTheSenderAndMoveNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::string rule = "A node coordinate is a finite number from -1e+15 to 1e+15.";
  omu_PrimTuple shortReply;
  shortReply.Put(0);
  shortReply.Put(1.0);
  // Seven values long like a proper move, so only the kind of its texts can be what is refused.
  omu_PrimTuple wrongKind;
  wrongKind.Put(0);
  for (int i = 0; i < 3; ++i) wrongKind.Put("1");
  for (int i = 0; i < 3; ++i) wrongKind.Put(0);
  omu_PrimTuple oddRequest;
  oddRequest.Put(3);
  struct Case {
    const char* what;
    const char* csys;
    omu_PrimTuple reply;
    std::string message;
  } cases[] = {
      {"too short", "", shortReply, "edtK_EditNode cannot read the reply (0, 1)."},
      {"texts for values", "", wrongKind, "edtK_EditNode cannot read the reply (0, \"1\", \"1\", \"1\", 0, 0, 0)."},
      {"a request it does not know", "", oddRequest, "edtK_EditNode cannot read the reply (3)."},
      {"an offset that is no number", "", move(std::nan(""), 0, 0, 3, 1),
       "The nodes cannot be moved by or to nan. " + rule},
      {"an infinite coordinate", "", move(0, -inf, 0, 5, 0), "The nodes cannot be moved by or to -inf. " + rule},
      {"beyond the limit", "", move(0, 0, 2e15, 6, 0),
       "The nodes cannot be moved by or to 2e+15. " + rule},
      {"a sum beyond the limit", "", move(1e15, 0, 0, 3, 1), "Node 5 cannot be moved there. " + rule},
      {"a spherical radius that puts the node beyond", "Frame-C", move(1e15, 0, 0, 1, 0),
       "Node 5 cannot be moved there. " + rule},
  };
  // Both reply codes go through the same rows, because a refusal must not depend on the code: even
  // 57, which ends the procedure after a move it takes, leaves it running here.
  for (int code : {61, 57}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", code " + std::to_string(code));
      // From the second round on, the procedure refused before is still running when this starts
      // it again; running() must nevertheless list it just once.
      start({5}, c.csys);
      ASSERT_TRUE(dialogUp());
      size_t at = log.lines().size();
      form->procedureData = c.reply;
      try {
        form->sendProcedureData(code);
        ADD_FAILURE() << "the send was taken";
      } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), c.message);
      }
      settle();
      // In the last two rows 1e15 is itself an allowed value. They fail only when the new place is
      // worked out, as 5 + 1e15 lies over the limit, and the node must not have moved by then.
      EXPECT_EQ(node(5).x, 5);
      EXPECT_EQ(node(5).y, 5);
      EXPECT_EQ(node(5).z, 0);
      EXPECT_EQ(kernel.running(), Lines{"edtK_EditNode"}) << "the procedure waits for a reply it can take";
      // The reply is logged before it is judged, and nothing but the refusal follows: no line for
      // a moved node and none for an end.
      EXPECT_EQ(since(at), (Lines{"reply edtG_EditNodesForm " + std::to_string(code) + " " + c.reply.ToText(),
                                  "edtK_EditNode refuses the reply with code " + std::to_string(code)}));
    }
  }
  // A move it can take: the largest coordinate there is.
  start({5});
  // The limit itself is allowed: with offsets 0 and keep 5, y is set to exactly 1e15.
  send(move(0, 1e15, 0, 5, 0), 57);
  EXPECT_EQ(node(5).y, 1e15);
  EXPECT_TRUE(kernel.running().empty());
}

// An offset is judged by the coordinate it produces, as the dialog judges it: the move must land
// every node at a finite coordinate within the limit, in the system the dialog shows, whatever
// the size of the offset itself.
TEST_F(EditNodeProcedure, AnOffsetIsJudgedByTheCoordinateItProduces) {
  const std::string rule = "A node coordinate is a finite number from -1e+15 to 1e+15.";
  struct Case {
    const char* what;
    const char* csys;
    double x;  // of node 5, at (x, 5, 0) before
    omu_PrimTuple reply;
    double movedX;          // where the node is after an accepted move
    std::string refusal;    // or why the move is refused
  } cases[] = {
      {"from the lower limit up by 1.9e15", "", -1e15, move(1.9e15, 0, 0, 3, 1), 9e14, ""},
      {"from the upper limit down by 1.9e15", "", 1e15, move(-1.9e15, 0, 0, 3, 1), -9e14, ""},
      {"to the upper limit exactly", "", -9e14, move(1.9e15, 0, 0, 3, 1), 1e15, ""},
      {"past the upper limit", "", 5, move(1.9e15, 0, 0, 3, 1), 5, "Node 5 cannot be moved there. " + rule},
      // Frame-B is cylindrical about the global z axis: the angle of (x, 5, 0) grows past the limit.
      {"an angle past the limit", "Frame-B", 5, move(0, 1.9e15, 0, 5, 1), 5, "Node 5 cannot be moved there. " + rule},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zorK_ModelDatabase::Node& n = kernel.model().findModel(kernel.model().models().at(0).name)->parts[0].nodes[4];
    n.x = c.x;
    n.y = 5;
    n.z = 0;
    start({5}, c.csys);
    ASSERT_TRUE(dialogUp());
    form->procedureData = c.reply;
    std::string refused;
    try {
      form->sendProcedureData(57);
    } catch (const std::exception& e) {
      refused = e.what();
    }
    settle();
    EXPECT_EQ(refused, c.refusal);
    EXPECT_EQ(node(5).x, c.movedX);
    EXPECT_EQ(node(5).y, 5);
    if (!c.refusal.empty()) form->deactivate();
    kernel.shutdown();
    settle();
  }
}

TEST_F(EditNodeProcedure, TheLogSaysWhereANodeIsToTheLastDigit) {
  start({5});
  size_t at = log.lines().size();
  send(move(0.1, 1.0 / 3, 0, 1, 1), 57);
  EXPECT_EQ(since(at).at(1), "node 5 of Plate now at (5.1, 5.333333333333333, 0)");
  EXPECT_EQ(node(5).y, 5 + 1.0 / 3);
}

}  // namespace
