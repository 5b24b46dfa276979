// Elements built from picked nodes: the checks of a picked node and of a solid's Jacobian as
// tables, and edtK_CreateElement on the simulated kernel with the module's tip form: an
// element once its last node is picked, the tip up for the next one, each refusal in a
// message, undo and redo, a change of shape.
#include "zor_test_support.h"

#include "MessageWatch.h"

#include "zorC_TrafficLog.h"
#include "zorK_CreateElementProcedure.h"
#include "zorK_ElementCheck.h"
#include "zorK_Kernel.h"

#include "automation/KUIInputDriver.h"
#include "elemtip/edtG_CreateElemTipDB.h"
#include "elemtip/edtG_CreateElemTipForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"
#include "modes/mmgG_ModeStack.h"
#include "modes/mmgG_RemoteModeInstaller.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIMessageDialog.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
typedef zorK_ElementCheck C;
typedef zorK_ModelDatabase M;
typedef std::vector<std::string> Lines;

// An empty refusal means the pick is accepted. Node 5 is refused in the third row for its part
// alone, as it is not among the nodes picked before.
TEST(ElementCheck, APickedNodeIsOfThePartAndNotOneTheElementHasAlready) {
  struct Case {
    int label;
    bool inPart;
    std::vector<int> picked;
    std::string refusal;
  } cases[] = {
      {5, true, {}, ""},
      {5, true, {1, 2}, ""},
      {5, false, {1}, "Node 5 is not a node of Plate."},
      {2, true, {1, 2, 3}, "Node 2 is node 2 of this element already: an element takes distinct nodes."},
      {1, true, {1}, "Node 1 is node 1 of this element already: an element takes distinct nodes."},
  };
  for (const Case& c : cases) EXPECT_EQ(C::refusalOfNode(c.label, c.inPart, c.picked, "Plate"), c.refusal) << c.label;
}

// The corners of each solid in its reference element, mapped by x -> a x + b (a > 0 keeps the
// orientation), and the midside nodes half way along their edges: the solid's own shape.
std::vector<double> referenceSolid(int tip, double a = 1.0, double b = 0.0) {
  // Node counts for tips 7 to 12, found by tip - 7; another tip number would read outside the
  // array.
  const int nodes[] = {4, 10, 6, 15, 8, 20};
  std::vector<double> xyz;
  for (int i = 0; i < nodes[tip - 7]; ++i) {
    double r, s, t;
    C::referenceOf(tip, i, r, s, t);
    // Each node adds three values in a row. With a = 2 and b = 5 the reference point (1, 0, 0)
    // lands on (7, 5, 5).
    xyz.insert(xyz.end(), {a * r + b, a * s + b, a * t + b});
  }
  return xyz;
}

// Exchanges the places of two nodes and leaves the numbering alone, which has the same effect as
// picking the two in the wrong order.
void swapNodes(std::vector<double>& xyz, int i, int j) {
  for (int d = 0; d < 3; ++d) std::swap(xyz[3 * i + d], xyz[3 * j + d]);
}

TEST(ElementCheck, TheJacobianOfEachSolidIsItsVolumeScale) {
  // An element that is its reference one scaled by a has the Jacobian a^3 everywhere.
  for (int tip = 7; tip <= 12; ++tip) {
    SCOPED_TRACE(tip);
    // The shift by 5 drops out of the derivatives and the scale of 2 enters once for each
    // direction, so 2 * 2 * 2 = 8 is expected wherever the Jacobian is taken.
    const std::vector<double> xyz = referenceSolid(tip, 2.0, 5.0);
    for (const double* p : {(const double[]){0.25, 0.25, 0.25}, (const double[]){0.1, 0.2, -0.5},
                            (const double[]){0.0, 0.0, 0.0}}) {
      EXPECT_NEAR(C::jacobian(tip, xyz, p[0], p[1], p[2]), 8.0, 1e-6);
    }
    // -1 says that no place with a Jacobian of 0 or less was found.
    EXPECT_EQ(C::nonPositiveJacobianAt(tip, xyz), -1);
  }
  EXPECT_EQ(C::jacobian(5, std::vector<double>(12, 0.0), 0, 0, 0), 0.0) << "a quadrilateral is no solid";
  // A shape that is no solid has no failing place either, although jacobian itself gives 0 for it:
  // the solid check must not refuse a quadrilateral.
  EXPECT_EQ(C::nonPositiveJacobianAt(5, std::vector<double>(12, 0.0)), -1);
  // A four-node tetrahedron needs 4 * 3 = 12 values and gets 9 here; the answer is 0 instead of a
  // read past the end.
  EXPECT_EQ(C::jacobian(7, std::vector<double>(9, 0.0), 0, 0, 0), 0.0) << "too few coordinates";
}

TEST(ElementCheck, ASolidInsideOutOrFlatIsRefusedAtTheNodeWhereItFails) {
  struct Case {
    const char* what;
    int tip;
    std::vector<double> xyz;
    // The place of the first failing node, counted from 0, or -1 for a good element. A linear
    // tetrahedron has the same Jacobian everywhere, so a bad one fails at 0 already.
    int at;
  } cases[] = {
      {"a tetrahedron as the tip numbers it", 7, referenceSolid(7), -1},
      {"a tetrahedron with its base turned", 7, [] { auto x = referenceSolid(7); swapNodes(x, 1, 2); return x; }(), 0},
      {"a tetrahedron flat", 7, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, 0},
      {"a tetrahedron on one point", 7, std::vector<double>(12, 3.0), 0},
      {"a wedge upside down", 9, [] { auto x = referenceSolid(9); for (int i = 0; i < 3; ++i) swapNodes(x, i, i + 3); return x; }(), 0},
      {"a hexahedron with a face crossed", 11, [] { auto x = referenceSolid(11); swapNodes(x, 6, 7); return x; }(), 6},
      {"a hexahedron mirrored", 11, referenceSolid(11, -1.0), 0},
      {"a twenty-node hexahedron as numbered", 12, referenceSolid(12), -1},
      // A midside node pulled past its corner folds the element there, with the corners right.
      {"a ten-node tetrahedron with a midside node past its corner", 8,
       [] { auto x = referenceSolid(8); x[3 * 4] = 1.6; return x; }(), 1},
      {"a fifteen-node wedge as numbered", 10, referenceSolid(10), -1},
      {"a fifteen-node wedge with the layers' midside nodes swapped", 10,
       [] { auto x = referenceSolid(10); swapNodes(x, 12, 13); return x; }(), 12},
  };
  // For the moved midside node, x along the edge from corner 0 to corner 1 is r(2r - 1) + 4r(1 -
  // r) * 1.6. Its slope is 5.4 at r = 0 but 3 - 6.4 = -3.4 at r = 1, so the check passes node 0
  // and fails at node 1.
  for (const Case& c : cases) EXPECT_EQ(C::nonPositiveJacobianAt(c.tip, c.xyz), c.at) << c.what;
  // The second argument is a place in the list and not a label: place 2 of 5 6 8 7 is node 8.
  EXPECT_EQ(C::refusalOfSolid({5, 6, 8, 7}, 2),
            "The element on the nodes 5 6 8 7 would be inside out or flat:\nits Jacobian is not positive at node 8.\n"
            "Pick its nodes again, in the order the tip shows.");
  // A place equal to the number of nodes, here 4, stands for the element's centre.
  EXPECT_EQ(C::refusalOfSolid({1, 2, 3, 4}, 4),
            "The element on the nodes 1 2 3 4 would be inside out or flat:\nits Jacobian is not positive at its "
            "centre.\nPick its nodes again, in the order the tip shows.");
}

// Gives each test its own log and simulated kernel, with the standard procedures and model, and
// the real Edit Mesh toolset on top. Tests drive it through start and pick and then compare the
// model, the log and the collected message texts.
class CreateElement : public ::testing::Test {
protected:
  CreateElement() : kernel(log, zorK_ProcedureRegistry::standard(), zorK_ModelDatabase::standard()) {}
  void SetUp() override {
    // The mode stack and the session state are singletons that outlive a test, so whatever an
    // earlier one left is cleared before the kernel is installed.
    mmgG_ModeStack::Instance().Clear();
    sesG_SessionState::Instance().Reset();
    kernel.install();
    edtG_initialize(count);
    editMesh = &omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
    // Texts are collected as the dialogs come up, so they can still be compared after
    // closeMessages has answered them.
    messageWatch.start([this](const KUIMessageDialog& d) { messages.push_back(d.getText().text()); });
    kernel.nodeSelection().setPart("Plate");
  }
  void TearDown() override {
    // Open messages are answered first, while the kernel and the toolset are still there.
    // edtG_finalize gets the same count that edtG_initialize was given.
    closeMessages();
    kernel.shutdown();
    edtG_finalize(count);
    messageWatch.stop();
    sesG_SessionState::Instance().Reset();
    settle();
  }
  // The shape is a tip number: 3 is the triangle and 5 the quadrilateral, 7, 9 and 11 are the
  // tetrahedron, wedge and hexahedron with corner nodes only. It is set before the procedure
  // starts.
  void start(int shape) {
    kernel.setElementShape(shape);
    editMesh->findInstaller("edtK_CreateElement")->start();
    settle();
  }
  static void closeMessages() {
    // A dialog that cannot be answered ends the loop, which would otherwise never finish.
    while (KUIMessageDialog::shownCount() > 0)
      if (!KUIInputDriver::answerMessage("OK")) break;
    settle();
  }
  void pick(std::initializer_list<int> labels) {
    // The false marks a node as picked; true, as used further down, takes one back.
    for (int label : labels) kernel.nodePicked(label, false);
    settle();
  }
  // The argument is the number of lines before a step, which is also the index of the first line
  // the step wrote. It must not exceed the present number of lines.
  Lines logSince(size_t from) const { return Lines(log.lines().begin() + from, log.lines().end()); }
  M::Part& part(const char* name) {
    for (M::Part& p : kernel.model().findModel("Bracket")->parts)
      if (p.name == name) return p;
    // A name that is not found gives the model's first part, so a misspelt name shows up as a
    // failed comparison at best.
    return kernel.model().findModel("Bracket")->parts[0];
  }
  edtG_CreateElemTipForm* tipForm() const { return editMesh->getCreateElemTipForm(); }

  int count = 0;
  // Declared before kernel, whose constructor is given it: members are built in the order of their
  // declaration and destroyed in reverse.
  zorC_TrafficLog log;
  zorK_Kernel kernel;
  edtG_EditMeshToolsetGui* editMesh = nullptr;
  std::vector<std::string> messages;
  MessageWatch messageWatch;
};

TEST_F(CreateElement, TheLastNodeInTheTipsOrderAddsTheElementAndTheTipStaysForTheNext) {
  start(5);
  EXPECT_TRUE(kernel.takesPickedNodes());
  const size_t from = log.lines().size();
  const size_t elements = part("Plate").elements.size();
  pick({1, 2, 5});
  EXPECT_EQ(part("Plate").elements.size(), elements) << "not before its last node";
  EXPECT_EQ(kernel.nodeSelection().nodes(), (std::vector<int>{1, 2, 5})) << "the nodes so far are the chosen ones";
  pick({4});
  ASSERT_EQ(part("Plate").elements.size(), elements + 1);
  // This refers into the part's own list, so it is to be read before the next element is added.
  const M::Element& added = part("Plate").elements.back();
  // Plate starts with four elements, so the new one gets the next label, 5, and the one after it
  // 6.
  EXPECT_EQ(added.label, 5);
  EXPECT_EQ(added.type, "Quad4");
  // The nodes stay in the order picked, round the quadrilateral, and are not sorted by label.
  EXPECT_EQ(added.nodes, (std::vector<int>{1, 2, 5, 4}));
  EXPECT_EQ(logSince(from), (Lines{"edtK_CreateElement takes node 1 (1 of 4 of a Quad4)",
                                   "edtK_CreateElement takes node 2 (2 of 4 of a Quad4)",
                                   "edtK_CreateElement takes node 5 (3 of 4 of a Quad4)",
                                   "edtK_CreateElement takes node 4 (4 of 4 of a Quad4)",
                                   "element 5 of Plate: Quad4 on nodes 1 2 5 4"}));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(kernel.running(), Lines{"edtK_CreateElement"});
  ASSERT_NE(tipForm()->getTipDialog(), nullptr);
  EXPECT_TRUE(tipForm()->getTipDialog()->shown()) << "the tip stays up for the next element";

  // The next element starts from its first node; a node taken back leaves it.
  pick({2, 3});
  kernel.nodePicked(3, true);
  EXPECT_EQ(log.lines().back(), "edtK_CreateElement gives back node 3 (1 of 4 of a Quad4)");
  EXPECT_EQ(kernel.nodeSelection().nodes(), (std::vector<int>{2}));
  // Node 2 is still held after node 3 was given back, so these three picks complete the four nodes
  // 2 3 6 5.
  pick({3, 6, 5});
  ASSERT_EQ(part("Plate").elements.size(), elements + 2);
  EXPECT_EQ(part("Plate").elements.back().label, 6);
  EXPECT_EQ(part("Plate").elements.back().nodes, (std::vector<int>{2, 3, 6, 5}));

  // Each element is one step back and forth.
  EXPECT_EQ(kernel.history().undoName(), "edtK_CreateElement");
  ASSERT_TRUE(kernel.undo());
  EXPECT_EQ(log.lines().back(), "undo edtK_CreateElement: 0 nodes, 1 element, 0 lists of sets and surfaces");
  EXPECT_EQ(part("Plate").elements.size(), elements + 1);
  ASSERT_TRUE(kernel.undo());
  EXPECT_EQ(part("Plate").elements.size(), elements);
  // The undos removed element 6 and then element 5; a single redo brings back only the one undone
  // last, which is the element on 1 2 5 4.
  ASSERT_TRUE(kernel.redo());
  EXPECT_EQ(part("Plate").elements.back().nodes, (std::vector<int>{1, 2, 5, 4}));

  // Cancelled, the procedure closes its tip and picks choose nodes again.
  EXPECT_TRUE(mmgG_ModeStack::Instance().CancelTopMode());
  settle();
  EXPECT_FALSE(tipForm()->getTipDialog()->shown());
  EXPECT_FALSE(kernel.takesPickedNodes());
}

TEST_F(CreateElement, ARefusedPickIsAMessageAndChangesNothing) {
  start(3);
  pick({1, 2});
  // Taken after the two good picks, which write log lines of their own, so that only the refused
  // ones are measured.
  const size_t from = log.lines().size();
  const size_t elements = part("Plate").elements.size();
  struct Case {
    int label;
    std::string message;
  } cases[] = {
      {2, "Node 2 is node 2 of this element already: an element takes distinct nodes."},
      {1, "Node 1 is node 1 of this element already: an element takes distinct nodes."},
      {99, "Node 99 is not a node of Plate."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Texts add up over the whole test, so each case starts from an empty list.
    messages.clear();
    pick({c.label});
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    EXPECT_EQ(KUIMessageDialog::shownCount(), 1) << "the error dialog is up";
    closeMessages();
    // A refused node costs only itself: nodes 1 and 2 stay held, and the good pick of node 5 below
    // completes the triangle.
    EXPECT_EQ(kernel.nodeSelection().nodes(), (std::vector<int>{1, 2}));
  }
  EXPECT_EQ(log.lines().size(), from) << "the kernel logs nothing of a refused pick (the host logs its message)";
  EXPECT_EQ(part("Plate").elements.size(), elements);
  pick({5});
  EXPECT_EQ(part("Plate").elements.back().nodes, (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(part("Plate").elements.back().type, "Tri3");
}

TEST_F(CreateElement, ASolidInsideOutIsRefusedNamingItsNodesAndTheRightOrderIsTaken) {
  kernel.nodeSelection().setPart("Block");
  start(7);
  // The right order is 1 2 4 5. With 2 and 4 exchanged the volume is negative, and the first
  // failing place, 0, is node 1.
  pick({1, 4, 2, 5});  // the base turned the wrong way round
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The element on the nodes 1 4 2 5 would be inside out or flat:\nits Jacobian is not positive "
                         "at node 1.\nPick its nodes again, in the order the tip shows.");
  closeMessages();
  EXPECT_EQ(part("Block").elements.size(), 1u);
  // Unlike a refused single node, a refused solid drops all its picks, since any of them may be
  // the one out of order.
  EXPECT_TRUE(kernel.nodeSelection().nodes().empty()) << "its nodes are to be picked again";
  pick({1, 2, 4, 5});
  ASSERT_EQ(part("Block").elements.size(), 2u);
  EXPECT_EQ(part("Block").elements.back().type, "Tet4");
  EXPECT_EQ(part("Block").elements.back().label, 2);
  EXPECT_EQ(messages.size(), 1u);
  // A wedge and a hexahedron of the block's corners in the tips' order.
  kernel.setElementShape(9);
  pick({1, 2, 4, 5, 6, 8});
  kernel.setElementShape(11);
  pick({1, 2, 3, 4, 5, 6, 7, 8});
  // The block's first element, the tetrahedron, the wedge and the hexahedron make four.
  EXPECT_EQ(part("Block").elements.size(), 4u);
  EXPECT_EQ(messages.size(), 1u);
}

// Another shape chosen while the procedure runs: its tip comes up and the element under way
// starts again; nodes picked in another part are of no element in this one.
TEST_F(CreateElement, AnotherShapeOrPartStartsTheElementAgain) {
  start(5);
  pick({1, 2});
  const size_t from = log.lines().size();
  kernel.setElementShape(3);
  settle();
  // The only new line is the new tip's activation: the two nodes dropped with the old shape are
  // not logged as given back.
  EXPECT_EQ(logSince(from), Lines{"activate edtG_CreateElemTipForm3"});
  EXPECT_EQ(tipForm()->getTipDialog()->getTipNumber(), 3);
  EXPECT_TRUE(tipForm()->getTipDialog()->shown());
  // Two of the triangle's three nodes. Had nodes 1 and 2 survived the change of shape, node 4
  // would have completed an element in Plate, and the count at the end would be 5.
  pick({4, 5});
  kernel.nodeSelection().setPart("Block");
  // Had nodes 4 and 5 been carried over from Plate, node 1 would have completed the triangle
  // already; the nodes 1 2 3 show that counting began again in Block.
  pick({1, 2, 3});
  ASSERT_EQ(part("Block").elements.size(), 2u);
  EXPECT_EQ(part("Block").elements.back().nodes, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(part("Plate").elements.size(), 4u);
}
}  // namespace
