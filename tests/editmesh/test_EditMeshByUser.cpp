// The chooser driven as a user drives it: clicks on the widgets found by their alias names.
#include "EditMeshFixture.h"
#include "automation/KUIInputDriver.h"

#include "toolkit/KUIList.h"

namespace {

// Steps shared by the tests that click. After a click each helper settles before anything is read,
// because dialogs, pages and selections follow the targets through the toolkit's own updates.
class EditMeshByUser : public EditMeshFixture {
protected:
  // Opens the chooser with a click on the Edit Mesh tool button.
  edtG_EditMeshDB* openFromToolbox() {
    // Checks with EXPECT because a fatal assertion cannot be used in a function that returns a
    // value. A failed opening comes back as null, so callers that use the dialog assert on the
    // result first.
    EXPECT_TRUE(KUIInputDriver::click(widget<FXButton>("Edit Mesh Toolbox/Edit Mesh")));
    settleAll();
    edtG_EditMeshDB* dialog = dynamic_cast<edtG_EditMeshDB*>(form->currentDialog());
    EXPECT_TRUE(dialog && dialog->shown());
    return dialog;
  }
  // Clicks the category, then the method in the list of that category.
  void choose(const char* categoryAlias, const char* listAlias, int item) {
    std::string prefix = "edtG_EditMeshDB/";
    // The category goes first so that its page is in front when the row is clicked. A fatal
    // failure here leaves only this helper; the calling test goes on to its next statement.
    ASSERT_TRUE(KUIInputDriver::click(widget<FXRadioButton>((prefix + categoryAlias).c_str()))) << categoryAlias;
    settleAll();
    ASSERT_TRUE(KUIInputDriver::clickItem(widget<KUIList>((prefix + listAlias).c_str()), item)) << listAlias << item;
    settleAll();
  }
  void press(const char* button) {
    ASSERT_TRUE(KUIInputDriver::click(widget<FXButton>((std::string("edtG_EditMeshDB/") + button).c_str()))) << button;
    settleAll();
  }
};

// One method as the user meets it: where to click, what the row must say and which single kernel
// event must follow.
struct UserRow {
  bool restricted;
  const char* category;  // alias names
  const char* list;
  // Counts from 0, while the method values held by the form count from 1: row 2 of Element, "Flip
  // normal", is method 3.
  int item;               // 0-based row in the list
  const char* text;       // what the row shows
  const char* expected;   // what reaches the kernel
};

// The same procedure can sit at different rows in the two sets. "Collapse edge (tri/quad)" is row
// 4 of the full Element list and row 0 of the restricted one, and both must start
// edtK_CollapseEdge.
const UserRow userRows[] = {
    {false, "NodeCat", "Node", 0, "Create", "start edtK_CreateNode on Mesh Editor"},
    {false, "NodeCat", "Node", 1, "Edit", "start edtK_EditNode on Mesh Editor"},
    {false, "NodeCat", "Node", 2, "Delete", "start edtK_DeleteNode on Mesh Editor"},
    {false, "NodeCat", "Node", 3, "Merge", "start edtK_MergeNodes on Mesh Editor"},
    {false, "NodeCat", "Node", 4, "Adjust midside", "start edtK_AdjustMidSideNode on Mesh Editor"},
    {false, "ElementCat", "Element", 0, "Create", "start edtK_CreateElement on Mesh Editor"},
    {false, "ElementCat", "Element", 1, "Delete", "start edtK_DeleteElement on Mesh Editor"},
    {false, "ElementCat", "Element", 2, "Flip normal", "start edtK_FlipNormal on Mesh Editor"},
    {false, "ElementCat", "Element", 3, "Orient stack direction", "start edtK_OrientMesh on Mesh Editor"},
    {false, "ElementCat", "Element", 4, "Collapse edge (tri/quad)", "start edtK_CollapseEdge on Mesh Editor"},
    {false, "ElementCat", "Element", 5, "Split edge (tri/quad)", "start edtK_SplitEdge on Mesh Editor"},
    {false, "ElementCat", "Element", 6, "Swap diagonal (tri)", "start edtK_SwapDiagonal on Mesh Editor"},
    {false, "ElementCat", "Element", 7, "Split (quad to tri)", "start edtK_SplitQuad on Mesh Editor"},
    {false, "ElementCat", "Element", 8, "Combine (tri to quad)", "start edtK_MergeTris on Mesh Editor"},
    {false, "MeshCat", "Mesh", 0, "Offset (create solid layers)", "start edtK_OffsetSolidMesh on Mesh Editor"},
    {false, "MeshCat", "Mesh", 1, "Offset (create shell layers)", "start edtK_OffsetShellMesh on Mesh Editor"},
    {false, "MeshCat", "Mesh", 2, "Collapse short edges", "start mrfK_OrphanMeshCleanProc on Mesh Refiner"},
    {false, "MeshCat", "Mesh", 3, "Convert tri to tet", "start mrfK_OrphanTetMeshProc on Mesh Refiner"},
    {false, "RefinementCat", "Refinement", 0, "Set size", "start mrfK_SetGlobalSizeProc on Mesh Refiner"},
    {false, "RefinementCat", "Refinement", 1, "Remove size", "start mrfK_RemoveGlobalSizeProc on Mesh Refiner"},
    {false, "RefinementCat", "Refinement", 2, "Remesh", "start mrfK_RefinePartMeshProc on Mesh Refiner"},
    {true, "NodeCat", "Node", 0, "Edit", "start edtK_EditNode on Mesh Editor"},
    {true, "ElementCat", "Element", 0, "Collapse edge (tri/quad)", "start edtK_CollapseEdge on Mesh Editor"},
    {true, "ElementCat", "Element", 1, "Split edge (tri/quad)", "start edtK_SplitEdge on Mesh Editor"},
    {true, "ElementCat", "Element", 2, "Swap diagonal (tri)", "start edtK_SwapDiagonal on Mesh Editor"},
    {true, "ElementCat", "Element", 3, "Split (quad to tri)", "start edtK_SplitQuad on Mesh Editor"},
    {true, "ElementCat", "Element", 4, "Combine (tri to quad)", "start edtK_MergeTris on Mesh Editor"},
};

TEST_F(EditMeshByUser, EveryMethodOfBothSetsStartsItsProcedureWhenChosenAndCommittedWithOK) {
  for (const UserRow& row : userRows) {
    SCOPED_TRACE(std::string(row.restricted ? "restricted " : "full ") + row.category + " " + row.text);
    // A Part with the orphan mesh flag gives the full set, an Assembly the restricted one. The
    // display has to be set before the opening, since the list texts are checked right after it.
    display(row.restricted ? "Assembly" : "Part", !row.restricted);
    edtG_EditMeshDB* dialog = openFromToolbox();
    ASSERT_NE(dialog, nullptr);
    KUIList* list = widget<KUIList>((std::string("edtG_EditMeshDB/") + row.list).c_str());
    ASSERT_NE(list, nullptr);
    // Must hold before the text is read: a restricted list is shorter, so a row from the full set
    // could lie past its end.
    ASSERT_LT(row.item, list->getNumItems());
    EXPECT_STREQ(list->getItemText(row.item).text(), row.text);

    // Drops whatever was recorded before the choice, so the comparison after OK covers the choice
    // and the commit alone.
    kernel.events.clear();
    choose(row.category, row.list, row.item);
    EXPECT_TRUE(list->isItemSelected(row.item));
    press("OK");
    // Comparing the whole vector also rules out a second start, not just a wrong one.
    EXPECT_EQ(kernel.events, std::vector<std::string>{row.expected});
    // The pointer is still valid here because a closed dialog is kept until the next opening
    // replaces it; it must not be used after that.
    EXPECT_FALSE(dialog->shown());
    EXPECT_FALSE(form->isActive());
  }
}

TEST_F(EditMeshByUser, TheMenuEntryOpensTheChooser) {
  FXMenuPane pane(zorTestApp().getDialogOwner());
  toolset->createMenuItems(&pane);
  // Comes after the entries are added, so that they get their server windows together with the
  // pane, and before the popup that shows them.
  pane.create();
  pane.popup(nullptr, 100, 100);
  settleAll();
  ASSERT_TRUE(KUIInputDriver::click(widget<FXMenuCommand>("Edit Mesh Tools")));
  settleAll();
  edtG_EditMeshDB* dialog = dynamic_cast<edtG_EditMeshDB*>(form->currentDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->shown());
  EXPECT_TRUE(form->isActive());
  EXPECT_FALSE(pane.shown());  // choosing the entry closed the menu
}

TEST_F(EditMeshByUser, ChoosingACategoryBringsItsListToTheFront) {
  edtG_EditMeshDB* dialog = openFromToolbox();
  ASSERT_NE(dialog, nullptr);
  const char* const categories[] = {"NodeCat", "ElementCat", "MeshCat", "RefinementCat"};
  const char* const lists[] = {"Node", "Element", "Mesh", "Refinement"};
  // No step repeats the page before it, and the form begins at page 0, so each of the four clicks
  // has to cause a real switch.
  for (int order : {2, 0, 3, 1}) {
    ASSERT_TRUE(KUIInputDriver::click(widget<FXRadioButton>((std::string("edtG_EditMeshDB/") + categories[order]).c_str())));
    settleAll();
    // The target counts categories from 1 and the switcher counts pages from 0: for order 2 the
    // target holds 3 and page 2 is in front.
    EXPECT_EQ(form->getCategoryTarget()->getValue(), order + 1);
    EXPECT_EQ(dialog->getMethodSwitcher()->getCurrent(), order);
    KUIList* list = widget<KUIList>((std::string("edtG_EditMeshDB/") + lists[order]).c_str());
    ASSERT_NE(list, nullptr);
    // The switcher shows and hides the page frames, its direct children, so the list's parent is
    // asked and not the list.
    EXPECT_TRUE(list->getParent()->shown()) << lists[order];
    for (const char* other : categories)
      EXPECT_EQ(widget<FXRadioButton>((std::string("edtG_EditMeshDB/") + other).c_str())->getCheck(),
                other == categories[order])
          << other;
  }
}

TEST_F(EditMeshByUser, ApplyStartsAndKeepsTheDialogCancelStartsNothingAndCloses) {
  edtG_EditMeshDB* dialog = openFromToolbox();
  ASSERT_NE(dialog, nullptr);
  // Row 2 of the full Element list is "Flip normal", hence edtK_FlipNormal below.
  choose("ElementCat", "Element", 2);
  press("Apply");
  EXPECT_EQ(kernel.events, std::vector<std::string>{"start edtK_FlipNormal on Mesh Editor"});
  EXPECT_TRUE(dialog->shown());
  EXPECT_TRUE(form->isActive());

  kernel.events.clear();
  // A choice that would start a procedure if committed, so the empty event list shows that Cancel
  // dropped it and not that nothing was chosen.
  choose("RefinementCat", "Refinement", 1);
  press("Cancel");
  EXPECT_TRUE(kernel.events.empty());
  EXPECT_FALSE(dialog->shown());
  EXPECT_FALSE(form->isActive());
}

// The choice outlives the dialog because it is held in the form's targets; the second dialog is a
// new object that reads them. Mesh is category 3, so page 2 must be in front, with row 3 both
// current and selected.
TEST_F(EditMeshByUser, TheNextOpeningShowsTheLastChoice) {
  openFromToolbox();
  choose("MeshCat", "Mesh", 3);
  press("OK");
  edtG_EditMeshDB* again = openFromToolbox();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(widget<FXRadioButton>("edtG_EditMeshDB/MeshCat")->getCheck());
  EXPECT_EQ(again->getMethodSwitcher()->getCurrent(), 2);
  KUIList* mesh = widget<KUIList>("edtG_EditMeshDB/Mesh");
  EXPECT_EQ(mesh->getCurrentItem(), 3);
  EXPECT_TRUE(mesh->isItemSelected(3));
}

}  // namespace
