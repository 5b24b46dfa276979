// The Edit Nodes dialog as the procedure's data shows it: rows, columns, labels, the system's
// name, the method and the combo boxes, through the real widgets and their alias names.
#include "EditNodesFixture.h"

namespace {

class EditNodesLayout : public EditNodesFixture {};

TEST_F(EditNodesLayout, RowsAndColumnsFollowDimensionsAndNodeCount) {
  struct Case {
    const char* what;
    int coordinates, nodes;
    bool row3, maxColumn;
  } cases[] = {
      {"several nodes in three dimensions", 3, 4, true, true},
      {"one node in three dimensions", 3, 1, true, false},
      {"several nodes of a planar model", 2, 3, false, true},
      {"one node of a planar model", 2, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NodeData d;
    d.coordinates = c.coordinates;
    d.nodes = c.nodes;
    ASSERT_NE(open(d), nullptr);
    EXPECT_TRUE(visible("Coord 1"));
    EXPECT_TRUE(visible("Coord 2"));
    EXPECT_EQ(visible("Coord 3"), c.row3);
    EXPECT_EQ(visible("Min 3"), c.row3);
    EXPECT_EQ(visible("Max 3"), c.row3 && c.maxColumn);
    EXPECT_EQ(visible("Max 1"), c.maxColumn);
    EXPECT_EQ(visible("Max 2"), c.maxColumn);
    EXPECT_TRUE(visible("Min 1"));
    // The minimum column is the one column of current coordinates for a single node.
    EXPECT_EQ(label("Min 1"), "1");
    EXPECT_EQ(label("Min 2"), "2");
    form->deactivate();
    settle();
  }
}

TEST_F(EditNodesLayout, LabelsShowEightSignificantDigits) {
  NodeData d;
  d.nodes = 2;
  d.variesMask = 7;
  d.mins[0] = 123456789.0;
  d.mins[1] = 1.0 / 3.0;
  d.mins[2] = -0.000012345678912;
  d.maxs[0] = 1e20;
  d.maxs[1] = 2.5;
  d.maxs[2] = 0.0;
  open(d);
  EXPECT_EQ(label("Min 1"), "1.2345679e+08");
  EXPECT_EQ(label("Min 2"), "0.33333333");
  EXPECT_EQ(label("Min 3"), "-1.2345679e-05");
  EXPECT_EQ(label("Max 1"), "1e+20");
  EXPECT_EQ(label("Max 2"), "2.5");
  EXPECT_EQ(label("Max 3"), "0");
}

TEST_F(EditNodesLayout, CoordinatesModeOffersAsIsForAVaryingCoordinateOnly) {
  NodeData d;
  d.nodes = 3;
  d.variesMask = 2;  // the nodes differ in coordinate 2 only
  d.mins[1] = -4;
  d.maxs[1] = 6;
  open(d);
  method("Coordinates");
  EXPECT_TRUE(visible("Coord 1"));
  EXPECT_TRUE(visible("Combo 2"));
  EXPECT_FALSE(visible("Coord 2"));
  EXPECT_TRUE(visible("Coord 3"));
  EXPECT_STREQ(combo(2)->getText().text(), "As is");
  EXPECT_EQ(combo(2)->getCurrentItem(), 0);
  EXPECT_FALSE(combo(2)->isEditable());
  EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 1);
  EXPECT_DOUBLE_EQ(field(3)->getFloatValue(), 3);

  // Back to Offsets: every shown row at 0, text fields even for the varying coordinate.
  type(1, "7");
  method("Offsets");
  for (int row = 1; row <= 3; ++row) {
    EXPECT_TRUE(visible("Coord " + std::to_string(row))) << row;
    EXPECT_DOUBLE_EQ(field(row)->getFloatValue(), 0) << row;
  }
  method("Coordinates");
  EXPECT_TRUE(visible("Combo 2"));
  EXPECT_EQ(combo(2)->getCurrentItem(), 0);
}

TEST_F(EditNodesLayout, SpecifyEmptiesTheComboBoxForTypingAndAsIsTakesThatBack) {
  NodeData d;
  d.nodes = 2;
  d.variesMask = 4;
  open(d);
  method("Coordinates");
  chooseCombo(1, 1);
  EXPECT_TRUE(combo(1)->isEditable());
  EXPECT_STREQ(combo(1)->getText().text(), "");
  typeCombo(1, "12");
  EXPECT_STREQ(combo(1)->getText().text(), "12");
  // A click into the text to type there does not drop the list down.
  FXMenuButton* opener = nullptr;
  for (FXWindow* w = combo(1)->getComboBox()->getFirst(); w && !opener; w = w->getNext())
    opener = dynamic_cast<FXMenuButton*>(w);
  ASSERT_NE(opener, nullptr);
  EXPECT_FALSE(opener->getMenu()->shown());
  chooseCombo(1, 0);
  EXPECT_FALSE(combo(1)->isEditable());
  EXPECT_EQ(combo(1)->getNumItems(), 2);
  EXPECT_STREQ(combo(1)->getItemText(0).text(), "As is");
  EXPECT_STREQ(combo(1)->getItemText(1).text(), "Specify");
}

TEST_F(EditNodesLayout, CoordinateSystemNameByKind) {
  struct Case {
    int kind, assembly;
    const char* name;
  } cases[] = {
      {0, 1, "Assembly CSYS"}, {0, 0, "Part CSYS"},        {1, 0, "Local cartesian"},
      {2, 1, "Local cylindrical"}, {3, 0, "Local spherical"}, {7, 0, "Local spherical"},  // kept from before
      {-1, 1, "Local spherical"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    NodeData d;
    d.csysKind = c.kind;
    d.assembly = c.assembly;
    open(d);
    // The name label is the one before the "Select..." button.
    FXButton* select = widget<FXButton>("Select");
    ASSERT_NE(select, nullptr);
    FXLabel* name = dynamic_cast<FXLabel*>(select->getPrev());
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->getText().text(), c.name);
    form->deactivate();
    settle();
  }
}

TEST_F(EditNodesLayout, ProjectionCheckBoxFollowsTheProcedure) {
  NodeData d;
  d.noProjection = 1;
  open(d);
  EXPECT_FALSE(visible("ProjectToGeometry"));
  d.noProjection = 0;
  form->unpackageUserData(d.tuple());
  settle();
  EXPECT_TRUE(visible("ProjectToGeometry"));
}

TEST_F(EditNodesLayout, MethodPersistsAcrossActivationsOfTheSameDialog) {
  NodeData d;
  edtG_EditNodesDB* first = open(d);
  method("Coordinates");
  press("Cancel");
  EXPECT_FALSE(dialogUp());
  edtG_EditNodesDB* second = open(d);
  EXPECT_EQ(first, second);
  EXPECT_FALSE(second->getState().offsetsMethod);
  EXPECT_EQ(widget<KUIRadioBox>("Specification Method")->getCurrentButton(), 1);
  EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 1);  // the coordinate, not an offset
}


// The remembered "Project to geometry" choice is what a dialog built later shows and sends.
TEST_F(EditNodesLayout, ADialogBuiltAfterAnUncheckedReplyOpensUnchecked) {
  for (bool remembered : {false, true}) {
    SCOPED_TRACE(remembered ? "checked last" : "unchecked last");
    edtG_finalize(count);
    edtG_EditNodesDB::lastProjectChoice = remembered;
    edtG_initialize(count);
    form = omi_Singleton<edtG_EditMeshToolsetGui>::Instance().getEditNodesForm();
    ASSERT_NE(form, nullptr);
    kernel.events.clear();
    open(NodeData());
    FXCheckButton* check = widget<FXCheckButton>("ProjectToGeometry");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->getCheck() == TRUE, remembered) << "after the first GUI update";
    press("OK");
    EXPECT_EQ(kernel.replies(), std::vector<std::string>{remembered ? "57 (0, 0, 0, 0, 7, 1, 1)"
                                                                    : "57 (0, 0, 0, 0, 7, 1, 0)"});
    EXPECT_EQ(edtG_EditNodesDB::lastProjectChoice, remembered);
  }
}

}  // namespace
