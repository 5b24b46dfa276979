// The Edit Nodes dialog as the procedure's data shows it: rows, columns, labels, the system's
// name, the method and the combo boxes, through the real widgets and their alias names.
#include "EditNodesFixture.h"

namespace {

// The empty subclass only gives these tests a suite name of their own; setup, helpers and the
// dialog all come from the fixture.
class EditNodesLayout : public EditNodesFixture {};

// Two independent choices are crossed: the number of coordinates decides row 3, the number of
// nodes decides the maximum column. A node count of 0 gives the same single column as 1.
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
    // "Max 3" lies where row and column cross, so it needs both. With several planar nodes "Max 1"
    // is up while "Max 3" stays hidden.
    EXPECT_EQ(visible("Max 3"), c.row3 && c.maxColumn);
    EXPECT_EQ(visible("Max 1"), c.maxColumn);
    EXPECT_EQ(visible("Max 2"), c.maxColumn);
    EXPECT_TRUE(visible("Min 1"));
    // The minimum column is the one column of current coordinates for a single node.
    EXPECT_EQ(label("Min 1"), "1");
    EXPECT_EQ(label("Min 2"), "2");
    // Each pass takes the form down, so the next case's open() starts from a hidden dialog and not
    // from the rows of this one.
    form->deactivate();
    settle();
  }
}

// The labels follow the %.8g style: trailing zeros go, and the exponent form starts once the
// exponent reaches 8. So 123456789 rounds to 1.2345679e+08, while 2.5 and 0 stay short.
TEST_F(EditNodesLayout, LabelsShowEightSignificantDigits) {
  NodeData d;
  d.nodes = 2;
  // One bit per coordinate, the first being the highest: 4 for coordinate 1, 2 for coordinate 2, 1
  // for coordinate 3. The sum 7 makes all three differ.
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

// In Coordinates mode a row shows a combo box if its bit in variesMask is set, else a text field
// already holding the shared coordinate. Changing the method resets the rows both ways.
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
  // Rows 1 and 3 are shared by all nodes, so their fields start with the current coordinates 1 and
  // 3 and not with 0.
  EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 1);
  EXPECT_DOUBLE_EQ(field(3)->getFloatValue(), 3);

  // Back to Offsets: every shown row at 0, text fields even for the varying coordinate.
  type(1, "7");
  // The 7 typed into row 1 just before must not survive the switch: a coordinate kept as an offset
  // would move the nodes by 7.
  method("Offsets");
  for (int row = 1; row <= 3; ++row) {
    EXPECT_TRUE(visible("Coord " + std::to_string(row))) << row;
    EXPECT_DOUBLE_EQ(field(row)->getFloatValue(), 0) << row;
  }
  method("Coordinates");
  EXPECT_TRUE(visible("Combo 2"));
  EXPECT_EQ(combo(2)->getCurrentItem(), 0);
}

// Item 0 is "As is" and can't be typed over; item 1 is "Specify", which makes the text editable
// and blank. Row 1 has the combo box because variesMask is 4.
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
  // The drop-down button has no alias name, so it is searched for among the combo box's children.
  // The loop ends at the first FXMenuButton, whose menu is the list that must stay closed.
  for (FXWindow* w = combo(1)->getComboBox()->getFirst(); w && !opener; w = w->getNext())
    opener = dynamic_cast<FXMenuButton*>(w);
  ASSERT_NE(opener, nullptr);
  EXPECT_FALSE(opener->getMenu()->shown());
  chooseCombo(1, 0);
  EXPECT_FALSE(combo(1)->isEditable());
  // The typed 12 was text only and never became a list entry, so going back to "As is" leaves just
  // the two fixed items.
  EXPECT_EQ(combo(1)->getNumItems(), 2);
  EXPECT_STREQ(combo(1)->getItemText(0).text(), "As is");
  EXPECT_STREQ(combo(1)->getItemText(1).text(), "Specify");
}

// The assembly flag matters for kind 0 alone, where it picks between the assembly's and the part's
// name. Kinds 1 and 2 have their own names, and the other values tried, 7 and -1 included, give
// the spherical one.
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
    // The name label is reached as the button's previous sibling, so this lookup depends on the
    // order of the children in that frame. Another widget put between the two would make the cast
    // or the text comparison fail.
    FXLabel* name = dynamic_cast<FXLabel*>(select->getPrev());
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->getText().text(), c.name);
    form->deactivate();
    settle();
  }
}

// The flag is a negative: 1 hides the check box, 0 shows it. The second half sends new data to a
// dialog that is already up, so visibility has to follow the data and not just the opening.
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

// Cancel hides the dialog without destroying it, and the next open() returns the same object. That
// is why the chosen method is still there, in the state as well as in the radio box, where button
// 1 is "Coordinates".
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
  // The remembered choice is static and outlives the dialog. Both values are tried, so a dialog
  // that ignored it and opened with a fixed setting would fail one pass.
  for (bool remembered : {false, true}) {
    SCOPED_TRACE(remembered ? "checked last" : "unchecked last");
    // Tearing the toolset down and setting it up again forces a new dialog to be built. The choice
    // is set in between, before anything can read it.
    edtG_finalize(count);
    edtG_EditNodesDB::lastProjectChoice = remembered;
    edtG_initialize(count);
    // The form pointer from before belonged to the toolset that was just finalized, so it must be
    // fetched again before open() uses it.
    form = omi_Singleton<edtG_EditMeshToolsetGui>::Instance().getEditNodesForm();
    ASSERT_NE(form, nullptr);
    kernel.events.clear();
    open(NodeData());
    FXCheckButton* check = widget<FXCheckButton>("ProjectToGeometry");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->getCheck() == TRUE, remembered) << "after the first GUI update";
    press("OK");
    // In the reply, 7 says that all three rows are unchanged, the next 1 that the method is
    // Offsets, and the last number is the projection choice.
    EXPECT_EQ(kernel.replies(), std::vector<std::string>{remembered ? "57 (0, 0, 0, 0, 7, 1, 1)"
                                                                    : "57 (0, 0, 0, 0, 7, 1, 0)"});
    EXPECT_EQ(edtG_EditNodesDB::lastProjectChoice, remembered);
  }
}


// The option word a FOX widget was built with.
struct OptionsOf : FXWindow {
  // The options member is protected in FXWindow. Naming it through the derived struct is allowed,
  // and the resulting pointer to member has type FXuint FXWindow::*, so it reads any window
  // without a cast. No OptionsOf object is ever made.
  static FXuint of(const FXWindow* w) { return w->*(&OptionsOf::options); }
};

// The brace lists in the calls below rely on this order: left, right, top, bottom.
struct Padding {
  FXint left, right, top, bottom;
};
// FXPacker and FXFrame are separate branches of the FOX class tree that each have their own
// padding getters, so both casts are needed. A null pointer or another kind of widget ends in the
// failure branch and does not pass unnoticed.
void expectPadding(FXWindow* w, Padding p) {
  if (FXPacker* packer = dynamic_cast<FXPacker*>(w)) {
    EXPECT_EQ(packer->getPadLeft(), p.left);
    EXPECT_EQ(packer->getPadRight(), p.right);
    EXPECT_EQ(packer->getPadTop(), p.top);
    EXPECT_EQ(packer->getPadBottom(), p.bottom);
  } else if (FXFrame* frame = dynamic_cast<FXFrame*>(w)) {
    EXPECT_EQ(frame->getPadLeft(), p.left);
    EXPECT_EQ(frame->getPadRight(), p.right);
    EXPECT_EQ(frame->getPadTop(), p.top);
    EXPECT_EQ(frame->getPadBottom(), p.bottom);
  } else {
    ADD_FAILURE() << "no padding";
  }
}
// Only packers have spacing between children. The ASSERT leaves this helper alone; the calling
// test goes on after it.
void expectSpacing(FXWindow* w, FXint h, FXint v) {
  FXPacker* packer = dynamic_cast<FXPacker*>(w);
  ASSERT_NE(packer, nullptr);
  EXPECT_EQ(packer->getHSpacing(), h);
  EXPECT_EQ(packer->getVSpacing(), v);
}

// Widgets are found by alias name and then tied together through parent, first child and next
// sibling, so a widget that is added, dropped or moved breaks the chain. Option words are compared
// as plain numbers.
TEST_F(EditNodesLayout, WidgetsAreBuiltInOrderWithTheirOptionsPaddingsAndAliasNames) {
  edtG_EditNodesDB* dialog = open(NodeData());
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->getTitle().text(), "Edit Nodes");
  for (const char* button : {"OK", "Apply", "Cancel"})
    EXPECT_NE(widget<FXButton>(button), nullptr) << button;
  EXPECT_EQ(widget<FXButton>("Dismiss"), nullptr);
  // A fixed size and no close box.
  EXPECT_EQ(dialog->getDecorations() & (DECOR_RESIZE | DECOR_CLOSE), 0u);
  // Comparing with the whole mask demands both bits; a test for nonzero would pass with just one
  // of them.
  EXPECT_EQ(dialog->getDecorations() & (DECOR_TITLE | DECOR_BORDER), (FXuint)(DECOR_TITLE | DECOR_BORDER));

  // The radio box and its two buttons.
  KUIRadioBox* box = widget<KUIRadioBox>("Specification Method");
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->getText().text(), "Specification method:");
  EXPECT_EQ(OptionsOf::of(box), 2u);
  expectPadding(box, {15, 0, 0, 15});
  expectSpacing(box, 0, 0);
  EXPECT_EQ(box->getTarget(), dialog);
  EXPECT_EQ(box->getSelector(), (FXSelector)edtG_EditNodesDB::ID_METHOD);
  FXRadioButton* offsets = widget<FXRadioButton>("Offsets");
  FXRadioButton* coordinates = widget<FXRadioButton>("Coordinates");
  ASSERT_NE(offsets, nullptr);
  ASSERT_NE(coordinates, nullptr);
  // The order of the buttons is also their index in the radio box: "Coordinates" is button 1
  // because it comes second.
  EXPECT_EQ(box->getFirst(), offsets);
  EXPECT_EQ(offsets->getNext(), coordinates);
  for (FXRadioButton* b : {offsets, coordinates}) {
    // Just the low 24 bits are compared here; the upper eight are masked off.
    EXPECT_EQ(OptionsOf::of(b) & 0xffffff, 0x108000u);
    expectPadding(b, {2, 2, 2, 2});
  }
  EXPECT_STREQ(offsets->getText().text(), "Offsets");
  EXPECT_STREQ(coordinates->getText().text(), "Coordinates");

  // The dialog's own children: P1, the three rows, the check box.
  FXPacker* p1 = dynamic_cast<FXPacker*>(box->getParent());
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(p1->getParent(), dialog);
  EXPECT_EQ(OptionsOf::of(p1), 0x400u);
  expectPadding(p1, {0, 0, 0, 0});
  expectSpacing(p1, 4, 4);
  // This cursor holds the sibling expected next. Each row must equal it and then moves it on, so
  // after three rows it has to stand on the check box.
  FXWindow* next = p1->getNext();
  static const char* const rowNames[] = {"1", "2", "3"};
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    const std::string n = rowNames[row - 1];
    KUITextField* f = field(row);
    KUIComboBox* c = combo(row);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(c, nullptr);
    FXSwitcher* switcher = dynamic_cast<FXSwitcher*>(f->getParent());
    ASSERT_NE(switcher, nullptr);
    FXHorizontalFrame* line = dynamic_cast<FXHorizontalFrame*>(switcher->getParent());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line, next) << "rows follow P1 in order";
    next = line->getNext();
    EXPECT_EQ(line->getParent(), dialog);
    EXPECT_EQ(OptionsOf::of(line), 0x400u);
    expectPadding(line, {0, 0, 0, 0});
    expectSpacing(line, 4, 4);
    EXPECT_EQ(OptionsOf::of(switcher), 0u);
    expectPadding(switcher, {0, 4, 0, 0});
    // The switcher shows one child at a time, chosen by index: 0 is the text field, 1 the combo
    // box. Swapping them would show the wrong input for a row.
    EXPECT_EQ(switcher->childAtIndex(0), f);
    EXPECT_EQ(switcher->childAtIndex(1), c);
    EXPECT_STREQ(f->getLabelText().text(), (n + ":").c_str());
    EXPECT_EQ(f->getNumColumns(), 17);
    EXPECT_EQ(f->getKind(), KUIDataComponent::KIND_REAL);
    EXPECT_TRUE(f->getExpressionEvaluation());
    // The text field has no target, whereas the combo box reports its changes to the dialog
    // through ID_COORD_COMBO.
    EXPECT_EQ(f->getTarget(), nullptr);
    expectPadding(f, {2, 2, 2, 2});
    EXPECT_STREQ(c->getLabelText().text(), (n + ":").c_str());
    EXPECT_EQ(c->getComboBox()->getNumColumns(), 14);
    EXPECT_EQ(c->getComboBox()->getNumVisible(), 2);
    EXPECT_TRUE(c->getExpressionEvaluation());
    EXPECT_EQ(c->getTarget(), dialog);
    EXPECT_EQ(c->getSelector(), (FXSelector)edtG_EditNodesDB::ID_COORD_COMBO);
    expectPadding(c, {2, 2, 2, 2});
    ASSERT_EQ(c->getNumItems(), 2);
    EXPECT_STREQ(c->getItemText(0).text(), "As is");
    EXPECT_STREQ(c->getItemText(1).text(), "Specify");
    EXPECT_EQ(c->getItemData(0), nullptr);
    EXPECT_EQ(c->getItemData(1), nullptr);
    FXLabel* lo = widget<FXLabel>("Min " + n);
    FXLabel* hi = widget<FXLabel>("Max " + n);
    ASSERT_NE(lo, nullptr);
    ASSERT_NE(hi, nullptr);
    FXHorizontalFrame* range = dynamic_cast<FXHorizontalFrame*>(lo->getParent());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->getParent(), line);
    EXPECT_EQ(switcher->getNext(), range);
    EXPECT_EQ(range->getFirst(), lo);
    EXPECT_EQ(lo->getNext(), hi);
    EXPECT_EQ(OptionsOf::of(range), 0x10400u);
    expectSpacing(range, 4, 4);
    for (FXLabel* l : {lo, hi}) {
      EXPECT_EQ(OptionsOf::of(l), 0x400u);
      expectPadding(l, {2, 2, 2, 2});
    }
  }
  FXCheckButton* check = widget<FXCheckButton>("ProjectToGeometry");
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(next, check);
  EXPECT_EQ(check->getNext(), nullptr) << "the check box is the dialog's last child";
  EXPECT_STREQ(check->getText().text(), "Project to geometry");
  EXPECT_EQ(OptionsOf::of(check) & 0xffffff, 0x100020u);
  expectPadding(check, {2, 2, 2, 2});
  // Which object the target is stays open; it only has to exist. The selector is 0, unlike the
  // dialog's own IDs used by the radio box, the combo boxes and "Select...".
  EXPECT_NE(check->getTarget(), nullptr);
  EXPECT_EQ(check->getSelector(), 0u);

  // P1's children: the radio box, the header, "Current coordinates", P2.
  EXPECT_EQ(p1->getFirst(), box);
  FXHorizontalFrame* header = dynamic_cast<FXHorizontalFrame*>(box->getNext());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(OptionsOf::of(header), 0x10405u);
  expectPadding(header, {0, 0, 0, 0});
  expectSpacing(header, 4, 4);
  // The exact count comes first, so an extra child fails here even if the two headings themselves
  // are right.
  ASSERT_EQ(header->numChildren(), 2);
  const char* const headings[] = {"Minimum", "Maximum"};
  for (int k = 0; k < 2; ++k) {
    FXLabel* h = dynamic_cast<FXLabel*>(header->childAtIndex(k));
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(h->getText().text(), headings[k]);
    EXPECT_EQ(OptionsOf::of(h), 0x400u);
    expectPadding(h, {2, 2, 2, 2});
    EXPECT_EQ(h->getFont(), box->getFont());
  }
  FXLabel* current = dynamic_cast<FXLabel*>(header->getNext());
  ASSERT_NE(current, nullptr);
  EXPECT_STREQ(current->getText().text(), "Current coordinates");
  EXPECT_EQ(OptionsOf::of(current), 0x100405u);
  expectPadding(current, {0, 0, 0, 0});
  EXPECT_EQ(current->getFont(), box->getFont());
  FXPacker* p2 = dynamic_cast<FXPacker*>(current->getNext());
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(p2->getNext(), nullptr);
  EXPECT_EQ(OptionsOf::of(p2), 4u);
  expectPadding(p2, {60, 0, 0, 10});
  expectSpacing(p2, 4, 4);

  // P2: the separator, then the frame with "CSYS:", the system's name and "Select...".
  FXHorizontalSeparator* separator = dynamic_cast<FXHorizontalSeparator*>(p2->getFirst());
  ASSERT_NE(separator, nullptr);
  EXPECT_EQ(OptionsOf::of(separator), 0x8401u);
  expectPadding(separator, {1, 1, 0, 0});
  FXHorizontalFrame* csys = dynamic_cast<FXHorizontalFrame*>(separator->getNext());
  ASSERT_NE(csys, nullptr);
  EXPECT_EQ(OptionsOf::of(csys), 0u);
  expectPadding(csys, {0, 0, 0, 0});
  expectSpacing(csys, 4, 4);
  ASSERT_EQ(csys->numChildren(), 3);
  FXLabel* csysLabel = dynamic_cast<FXLabel*>(csys->childAtIndex(0));
  FXLabel* csysName = dynamic_cast<FXLabel*>(csys->childAtIndex(1));
  FXButton* select = widget<FXButton>("Select");
  ASSERT_NE(csysLabel, nullptr);
  ASSERT_NE(csysName, nullptr);
  EXPECT_EQ(csys->childAtIndex(2), select);
  EXPECT_STREQ(csysLabel->getText().text(), "CSYS:");
  // The default data has kind 0 without the assembly flag, hence the part's name.
  EXPECT_STREQ(csysName->getText().text(), "Part CSYS");
  for (FXLabel* l : {csysLabel, csysName}) {
    EXPECT_EQ(OptionsOf::of(l), 0x100022u);
    expectPadding(l, {2, 2, 2, 2});
  }
  ASSERT_NE(select, nullptr);
  EXPECT_STREQ(select->getText().text(), "Select...");
  EXPECT_EQ(select->getIcon(), nullptr);
  EXPECT_EQ(OptionsOf::of(select) & 0xffffff, 0x106020u);
  expectPadding(select, {2, 2, 2, 2});
  EXPECT_EQ(select->getTarget(), dialog);
  EXPECT_EQ(select->getSelector(), (FXSelector)edtG_EditNodesDB::ID_SELECT_CSYS);
}

// The header and "Current coordinates" start where the first row's range labels do; the
// position given at construction is seen before the dialog is first laid out.
TEST_F(EditNodesLayout, HeadersArePlacedAfterTheFirstRowsField) {
  // The data are set by hand and the dialog is created directly, because open() would show it and
  // the positions have to be read before that.
  form->procedureData = NodeData().tuple();
  KUIDialog* dialog = form->createFirstDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(dialog->shown());
  FXWindow* header = widget<KUIRadioBox>("Specification Method")->getNext();
  ASSERT_NE(header, nullptr);
  // With a default width of 0 the two comparisons below would only test for the constant 4, so a
  // real width is required first.
  ASSERT_NE(field(1)->getDefaultWidth(), 0);
  EXPECT_EQ(header->getX(), field(1)->getDefaultWidth() + 4);
  EXPECT_EQ(header->getNext()->getX(), field(1)->getDefaultWidth() + 4);
  form->activate();  // the form keeps the dialogs it has shown, and frees them
  EXPECT_EQ(form->getDialog(), dialog);
}

// Entries beyond "As is" and "Specify" (a typed value kept in the list) go when another item is
// chosen; the chosen one stays.
TEST_F(EditNodesLayout, ChoosingAnItemRemovesTheOtherEntriesBeyondTheFixedTwo) {
  NodeData d;
  d.nodes = 2;
  d.variesMask = 4;
  open(d);
  method("Coordinates");
  KUIComboBox* c = combo(1);
  ASSERT_NE(c, nullptr);
  // The two extra entries land at index 2 and 3, after the fixed items.
  c->appendItem(atr_String::Format("%s", "7"));
  c->appendItem(atr_String::Format("%s", "8"));
  // "8": the item moves up as "7" goes, so the driver does not find it at index 3 afterwards.
  KUIInputDriver::chooseItem("edtG_EditNodesDB/Combo 1", 3);
  settle();
  EXPECT_EQ(c->getCurrentItem(), 2);
  EXPECT_TRUE(c->isEditable());
  ASSERT_EQ(c->getNumItems(), 3) << "\"7\" removed, the chosen \"8\" kept";
  EXPECT_STREQ(c->getItemText(2).text(), "8");
  EXPECT_STREQ(c->getText().text(), "8") << "only \"Specify\" empties the text";
  // "Specify" is now the chosen item, so the "8" kept until here is one of the others and goes as
  // well: three items become two.
  chooseCombo(1, 1);
  EXPECT_EQ(c->getNumItems(), 2);
  EXPECT_STREQ(c->getText().text(), "");
  c->appendItem(atr_String::Format("%s", "9"));
  chooseCombo(1, 0);
  EXPECT_FALSE(c->isEditable());
  EXPECT_EQ(c->getNumItems(), 2);
}

}  // namespace
