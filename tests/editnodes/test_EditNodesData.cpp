// What the procedure and the coordinate query hand the Edit Nodes dialog: data while it is
// shown, an empty or a bad tuple, summaries of the right and the wrong length, the member
// missing, and the model the query watches when the dialog is reused.
#include "EditNodesFixture.h"

#include <functional>

namespace {

// Feeds the dialog from its two sources, the procedure's 14-element tuple and the coordinate
// query's nine-element summary, and checks what the user then sees. Procedure data arrives through
// the form, by activation or by unpackageUserData. Summaries are published in the kernel and take
// effect only when deliver runs the pending callbacks. Accepted data resets the rows and drops
// typed text, while bad data must leave labels, fields and visibility as they were. To prove that,
// tests compare two snapshots from shown().
class EditNodesData : public EditNodesFixture {
protected:
  // The labels and fields a user sees, to tell that nothing changed.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (int row = 1; row <= 3; ++row) {
      std::string r = std::to_string(row);
      // Visibility is recorded beside the text because a hidden label or field still has text. A
      // change in which widget a row shows would otherwise be missed.
      out.push_back(label("Min " + r) + "|" + label("Max " + r) + "|" + (visible("Coord " + r) ? "field" : "") +
                    (visible("Combo " + r) ? "combo" : "") + "|" + (visible("Max " + r) ? "max" : ""));
      out.push_back(field(row)->getText().text());
    }
    return out;
  }
  // Bounds rise by one per coordinate: lo 10 and hi 20 give minimums 10, 11, 12 and maximums 20,
  // 21, 22. Without extras that makes 2 + 3 + 3 + 1 = 9 elements, and each extra adds a trailing
  // zero.
  omu_PrimTuple summary(int coordinates, int mask, double lo, double hi, int nodes, int extra = 0) {
    omu_PrimTuple t;
    t.Put(coordinates);
    t.Put(mask);
    for (int i = 0; i < 3; ++i) t.Put(lo + i);
    for (int i = 0; i < 3; ++i) t.Put(hi + i);
    t.Put(nodes);
    for (int i = 0; i < extra; ++i) t.Put(0);
    return t;
  }
  std::string modelName() const { return edtG_EditNodeCoordsProxy::currentModelName().Str(); }
};

TEST_F(EditNodesData, DataWhileShownIsReloadedAndAnEmptyTupleReloadsTheLastOne) {
  NodeData d;
  open(d);
  type(1, "4");
  NodeData next;
  next.nodes = 2;
  next.variesMask = 4;
  next.mins[0] = -1;
  next.maxs[0] = 8;
  form->unpackageUserData(next.tuple());
  settle();
  EXPECT_TRUE(dialogUp());
  EXPECT_EQ(label("Min 1"), "-1");
  EXPECT_EQ(label("Max 1"), "8");
  EXPECT_TRUE(visible("Max 1"));
  EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 0) << "the rows were reset";
  EXPECT_EQ(form->getSavedData(), next.tuple());

  type(1, "4");
  // An empty tuple must not replace the saved data. It loads them again, which is why the typed 4
  // disappears while the labels stay.
  form->unpackageUserData(omu_PrimTuple());
  settle();
  EXPECT_EQ(form->getSavedData(), next.tuple());
  EXPECT_EQ(label("Max 1"), "8");
  EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 0) << "reloaded from the data kept";
}

TEST_F(EditNodesData, BadDataFromTheProcedureLeavesTheDialogAsItWas) {
  // Each tuple has a single kind of fault. Those with a wrong type after a good status still have
  // the full 14 elements, so the length cannot be what rejects them. The 99 values would show in a
  // label if a tuple were loaded in part before the fault was found.
  const std::vector<std::pair<const char*, std::function<omu_PrimTuple()>>> cases = {
      {"status above zero", [] { NodeData n; n.status = 1; n.nodes = 9; n.mins[0] = 99; return n.tuple(); }},
      {"too short",
       [] {
         omu_PrimTuple t;
         t.Put(0);
         t.Put(3);
         t.Put(7);
         t.Put(99.0);
         return t;
       }},
      {"a string where an integer belongs",
       [] {
         omu_PrimTuple t;
         t.Put(0);
         t.Put("three");
         for (int i = 0; i < 12; ++i) t.Put(1);
         return t;
       }},
      {"a real where the node count belongs",
       [] {
         omu_PrimTuple t;
         t.Put(0);
         t.Put(3);
         t.Put(7);
         for (int i = 0; i < 6; ++i) t.Put(99.0);
         t.Put(2.5);
         for (int i = 0; i < 4; ++i) t.Put(0);
         return t;
       }},
      {"a status that is a string", [] { omu_PrimTuple t; t.Put("0"); return t; }},
  };
  NodeData d;
  d.nodes = 2;
  d.variesMask = 6;
  d.maxs[0] = 5;
  d.maxs[1] = 7;
  open(d);
  type(2, "3");
  // Taken after typing, so the entered 3 is part of what must survive.
  const std::vector<std::string> before = shown();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    form->unpackageUserData(c.second());
    settle();
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(dialogUp());
  }
  // The typed offset still counts, against the state the dialog had.
  press("OK");
  // The offset in row 2 clears its bit and leaves 4 + 1 = 5.
  EXPECT_EQ(kernel.replies(), std::vector<std::string>{"57 (0, 0, 3, 0, 5, 1, 1)"});
}

TEST_F(EditNodesData, BadFirstDataGivesADialogWithNothingToSend) {
  omu_PrimTuple shortTuple;
  // One element, a good status and nothing else. The dialog still comes up, but OK finds no value
  // to send and reports that.
  shortTuple.Put(0);
  edtG_EditNodesDB* dialog = open(shortTuple);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialogUp());
  press("OK");
  EXPECT_EQ(messages, std::vector<std::string>{"error No value has been entered."});
  EXPECT_TRUE(kernel.replies().empty());
  EXPECT_TRUE(dialogUp());
}

TEST_F(EditNodesData, TheQueryRefreshesRowsAndLabelsFromNineElementsOnly) {
  NodeData d;
  d.csysKind = 2;
  open(d);
  const std::vector<std::string> before = shown();
  struct Case {
    const char* what;
    int extra;  // elements beyond nine (negative: fewer)
  } ignored[] = {{"eight", -1}, {"ten", 1}};
  for (const Case& c : ignored) {
    SCOPED_TRACE(c.what);
    omu_PrimTuple t = summary(3, 7, 10, 20, 2, c.extra > 0 ? c.extra : 0);
    if (c.extra < 0) {
      omu_PrimTuple eight;
      for (int i = 0; i < 8; ++i) eight.Put(i < 2 ? 3 : 10);
      t = eight;
    }
    kernel.publish(modelName(), t);
    // The callback does run for a summary of the wrong length. It is the dialog that ignores the
    // contents.
    EXPECT_EQ(deliver(), 1);
    EXPECT_EQ(shown(), before);
  }
  type(1, "4");
  // Mask 4 makes coordinate 1 vary, so its maximum appears, and the count of 2 hides row 3. The
  // maximum of coordinate 2 is 20 + 1 = 21.
  kernel.publish(modelName(), summary(2, 4, 10, 20, 2));
  EXPECT_EQ(deliver(), 1);
  EXPECT_EQ(label("Min 1"), "10");
  EXPECT_EQ(label("Max 2"), "21");
  EXPECT_TRUE(visible("Max 1"));
  EXPECT_FALSE(visible("Coord 3")) << "two coordinates now";
  EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 0) << "a refresh resets the rows";
  EXPECT_EQ(form->getDialog()->getState().csysType, 2) << "the summary carries no system";
}

TEST_F(EditNodesData, AMissingMemberChangesNothing) {
  NodeData d;
  open(d);
  const std::vector<std::string> before = shown();
  // A change announced without the member: the dialog asks and finds nothing.
  int asked = kernel.asked;
  kerC_Kernel::AnnounceChange(edtG_EditNodeCoordsProxy::rootAssemblyPath(cow_String(modelName())));
  EXPECT_EQ(deliver(), 1);
  // The counter shows that the dialog did ask the kernel, so the unchanged labels come from the
  // failed answer and not from a query that never ran.
  EXPECT_GT(kernel.asked, asked);
  EXPECT_EQ(shown(), before);
}

TEST_F(EditNodesData, AReusedDialogWatchesTheModelShownWhenItsDataCame) {
  NodeData d;
  open(d);
  // Kept as a string before the session changes model, since modelName() follows the current one.
  const std::string first = modelName();
  press("Cancel");
  // The switch happens while the dialog is closed, so it is the next open that must move the proxy
  // to the new path.
  sesG_SessionState::Instance().SetModelName("Other");
  open(d);
  EXPECT_EQ(form->getDialog()->getCoordsProxy()->Path(), edtG_EditNodeCoordsProxy::rootAssemblyPath(cow_String("Other")));
  kernel.publish(first, summary(3, 0, 50, 50, 1));
  EXPECT_EQ(deliver(), 0) << "no proxy watches the first model now";
  EXPECT_EQ(label("Min 1"), "1") << "the first model's nodes are not these";
  kernel.publish("Other", summary(3, 0, 60, 60, 1));
  EXPECT_EQ(deliver(), 1);
  EXPECT_EQ(label("Min 1"), "60");
}

// The procedure hands new nodes and activates the form while the dialog is up (a kernel may):
// the dialog shows them at once, its rows start over, and an offset is checked against them.
TEST_F(EditNodesData, ActivatedWhileUpTheDialogTakesTheNewNodes) {
  const char* const M2 = "error Values must be in the range -1e+15 <= value <= 1e+15";
  open(NodeData());
  type(1, "4");
  NodeData next;
  next.mins[0] = next.maxs[0] = 9.99999e14;
  ASSERT_TRUE(ActingKernel::handAndActivate("edtG_EditNodesForm", next.tuple()));
  settle();
  EXPECT_TRUE(dialogUp());
  EXPECT_EQ(form->getSavedData(), next.tuple());
  EXPECT_EQ(label("Min 1"), "9.99999e+14");
  EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 0) << "the rows start over";
  // 1e10 moves a node at 1 anywhere, but the node at 9.99999e14 past the limit.
  type(1, "1e10");
  press("OK");
  EXPECT_EQ(messages, std::vector<std::string>{M2});
  EXPECT_TRUE(kernel.replies().empty());
  EXPECT_TRUE(dialogUp());
}

TEST_F(EditNodesData, ASecondActivationReusesTheDialog) {
  NodeData d;
  edtG_EditNodesDB* first = open(d);
  press("OK");
  EXPECT_FALSE(dialogUp());
  // The same pointer and a dialog count of 1 show that closing with OK hides the dialog for later
  // use and that activation adds no second one.
  EXPECT_EQ(open(d), first);
  EXPECT_TRUE(dialogUp());
  EXPECT_EQ(form->dialogCount(), 1);
}

// The dialog is one of the form's dialogs, which anyone may empty: the form must let go of it,
// keep data sent meanwhile and make a new dialog from them at the next activation.
TEST_F(EditNodesData, AfterTheDialogsWereDestroyedTheNextDataMakeANewDialog) {
  NodeData d;
  ASSERT_NE(open(d), nullptr);
  form->destroyDialogs();
  EXPECT_EQ(form->getDialog(), nullptr);
  d.nodes = 4;
  d.mins[0] = 10;
  d.maxs[0] = 20;
  // This call and the next run while the form has no dialog. Neither may fail or create one; only
  // activation does.
  form->unpackageUserData(d.tuple());
  form->packageUserData("");
  EXPECT_EQ(form->getDialog(), nullptr);
  edtG_EditNodesDB* again = open(d);
  // Checked against null only, because a new dialog may be given the address of the destroyed one.
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(dialogUp());
  EXPECT_EQ(label("Min 1"), "10");
  EXPECT_EQ(label("Max 1"), "20");
  EXPECT_EQ(form->dialogCount(), 1);
}

}  // namespace
