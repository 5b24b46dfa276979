// The Edit Mesh dialog: its widgets, and how it follows the session between the two method sets.
#include "EditMeshFixture.h"

#include "toolkit/KUIList.h"
#include "toolkit/KUIUpdateTicker.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Looks widgets up by alias path at each call instead of keeping pointers, so the helpers work for
// whichever dialog a test has built, through the form or directly.
class EditMeshDB : public EditMeshFixture {
protected:
  static KUIList* list(const char* alias) { return widget<KUIList>((std::string("edtG_EditMeshDB/") + alias).c_str()); }
  static FXRadioButton* radio(const char* alias) {
    return widget<FXRadioButton>((std::string("edtG_EditMeshDB/") + alias).c_str());
  }
  // The shown text and item data of every item.
  static std::vector<std::pair<std::string, int>> items(FXList* l) {
    // A null list gives an empty result, so a missing widget shows up as a failed comparison
    // instead of a crash. The item data is a pointer holding a small number; it goes through
    // FXival, which is as wide as a pointer, before it is narrowed to int.
    std::vector<std::pair<std::string, int>> out;
    for (FXint i = 0; l && i < l->getNumItems(); ++i)
      out.emplace_back(l->getItemText(i).text(), (int)(FXival)l->getItemData(i));
    return out;
  }
  // The item the list shows as chosen: current and selected.
  static std::string chosen(FXList* l) {
    // FXList keeps the current item and the selection apart, so both are needed. An empty list, or
    // one without a current item, has index -1 and gives "(none)".
    FXint i = l->getCurrentItem();
    if (i < 0 || !l->isItemSelected(i)) return "(none)";
    return l->getItemText(i).text();
  }
  // Collects the item addresses. Equal texts would not reveal a list that was cleared and filled
  // again, but different item objects do.
  static std::vector<FXListItem*> itemObjects(FXList* l) {
    std::vector<FXListItem*> out;
    for (FXint i = 0; i < l->getNumItems(); ++i) out.push_back(l->getItem(i));
    return out;
  }
};

typedef std::vector<std::pair<std::string, int>> Items;
// Each number is the item's data and equals its row plus one. It is the value the method target
// holds when that row is chosen.
const Items fullNodeItems = {{"Create", 1}, {"Edit", 2}, {"Delete", 3}, {"Merge", 4}, {"Adjust midside", 5}};
const Items fullElementItems = {{"Create", 1},
                                {"Delete", 2},
                                {"Flip normal", 3},
                                {"Orient stack direction", 4},
                                {"Collapse edge (tri/quad)", 5},
                                {"Split edge (tri/quad)", 6},
                                {"Swap diagonal (tri)", 7},
                                {"Split (quad to tri)", 8},
                                {"Combine (tri to quad)", 9}};
// The restricted lists number their rows from 1 again, so a value means something else in each
// set: "Swap diagonal (tri)" is 7 in the full Element list and 3 in the restricted one.
const Items restrictedNodeItems = {{"Edit", 1}};
const Items restrictedElementItems = {{"Collapse edge (tri/quad)", 1},
                                      {"Split edge (tri/quad)", 2},
                                      {"Swap diagonal (tri)", 3},
                                      {"Split (quad to tri)", 4},
                                      {"Combine (tri to quad)", 5}};

TEST_F(EditMeshDB, CategoryRadiosAreBoundToTheCategoryTargetByTheirNumber) {
  edtG_EditMeshDB* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->getTitle().text(), "Edit Mesh");
  EXPECT_STREQ(dialog->getClassName(), "edtG_EditMeshDB");
  for (const char* button : {"OK", "Apply", "Cancel"})
    EXPECT_NE(widget<FXButton>((std::string("edtG_EditMeshDB/") + button).c_str()), nullptr) << button;
  // Resolving an alias that does not exist gives null, so this states that the dialog has no such
  // button.
  EXPECT_EQ(widget<FXButton>("edtG_EditMeshDB/Dismiss"), nullptr);

  FXGroupBox* category = widget<FXGroupBox>("edtG_EditMeshDB/Category");
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category->getParent(), dialog);
  EXPECT_STREQ(category->getText().text(), "Category");
  EXPECT_EQ(category->getFrameStyle() | category->getLayoutHints(), 0x4802u);
  EXPECT_EQ(category->getPadLeft() + category->getPadRight() + category->getPadTop() + category->getPadBottom(), 16);
  EXPECT_EQ(category->getHSpacing(), 4);
  EXPECT_EQ(category->getVSpacing(), 4);

  struct Radio {
    const char* alias;
    const char* text;
    FXSelector category;
  };
  const Radio radios[] = {{"NodeCat", "Node", 1}, {"ElementCat", "Element", 2}, {"MeshCat", "Mesh", 3},
                          {"RefinementCat", "Refinement", 4}};
  // Follows the sibling chain from the group's first child. A radio in the wrong place, or another
  // widget between two radios, breaks the match at the next step.
  FXWindow* expectedNext = category->getFirst();
  for (const Radio& r : radios) {
    FXRadioButton* button = radio(r.alias);
    ASSERT_NE(button, nullptr) << r.alias;
    EXPECT_EQ(button, expectedNext) << r.alias << " in order";
    expectedNext = button->getNext();
    EXPECT_EQ(button->getParent(), category);
    EXPECT_STREQ(button->getText().text(), r.text);
    // All four radios share one target and are told apart by selector alone: it holds the category
    // number, so "Mesh" carries 3. Changing a selector changes which category the click chooses.
    EXPECT_EQ(button->getTarget(), form->getCategoryTarget());
    EXPECT_EQ(button->getSelector(), r.category);
    EXPECT_EQ(button->getPadLeft() + button->getPadRight() + button->getPadTop() + button->getPadBottom(), 8);
  }
}

TEST_F(EditMeshDB, MethodPagesHoldOneBrowseListEachInCategoryOrder) {
  edtG_EditMeshDB* dialog = open();
  ASSERT_NE(dialog, nullptr);
  FXSwitcher* switcher = dialog->getMethodSwitcher();
  ASSERT_NE(switcher, nullptr);
  EXPECT_EQ(switcher->getLayoutHints(), (FXuint)LAYOUT_FILL_Y);
  EXPECT_EQ(switcher->getPadLeft() + switcher->getPadRight() + switcher->getPadTop() + switcher->getPadBottom(), 0);
  FXGroupBox* method = dynamic_cast<FXGroupBox*>(switcher->getParent());
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(method->getParent(), dialog);
  EXPECT_STREQ(method->getText().text(), "Method");
  EXPECT_EQ(method->getFrameStyle() | method->getLayoutHints(), 0x4800u);
  // The group has no alias, which is why the test reaches it through the switcher's parent.
  EXPECT_EQ(KUIAliasMap::instance()->pathOf(method), "");

  // What each page must hold. The position in the array is the switcher index, which is the
  // category number minus one, so the order of the entries matters.
  struct Page {
    const char* alias;
    int visibleRows;
    KUIIntTarget* target;
    Items items;
  };
  const Page pages[] = {
      {"Node", 5, form->getNodeMethodTarget(), fullNodeItems},
      {"Element", 9, form->getElementMethodTarget(), fullElementItems},
      {"Mesh", 4, form->getMeshMethodTarget(),
       {{"Offset (create solid layers)", 1},
        {"Offset (create shell layers)", 2},
        {"Collapse short edges", 3},
        {"Convert tri to tet", 4}}},
      {"Refinement", 3, form->getRefinementMethodTarget(), {{"Set size", 1}, {"Remove size", 2}, {"Remesh", 3}}},
  };
  ASSERT_EQ(switcher->numChildren(), 4);
  for (int index = 0; index < 4; ++index) {
    const Page& p = pages[index];
    SCOPED_TRACE(p.alias);
    KUIList* l = list(p.alias);
    ASSERT_NE(l, nullptr);
    FXVerticalFrame* page = dynamic_cast<FXVerticalFrame*>(l->getParent());
    ASSERT_NE(page, nullptr);
    // Ties the alias to the page index. If two pages were swapped, a category would bring the
    // wrong list to the front.
    EXPECT_EQ(page, switcher->childAtIndex(index));
    EXPECT_EQ(page->numChildren(), 1);
    EXPECT_EQ(page->getFrameStyle(), (FXuint)FRAME_NORMAL);
    EXPECT_EQ(page->getPadLeft() + page->getPadRight() + page->getPadTop() + page->getPadBottom(), 0);
    EXPECT_EQ(page->getHSpacing(), 4);
    EXPECT_EQ(page->getVSpacing(), 4);
    EXPECT_EQ(l->getListStyle() | l->getScrollStyle() | l->getLayoutHints(), 0x218c00u);
    EXPECT_EQ(l->getNumVisible(), p.visibleRows);
    EXPECT_EQ(l->getTarget(), p.target);
    // Unlike the radios, whose selectors carry a number, each list has a target of its own and
    // needs no selector to tell it from the others.
    EXPECT_EQ(l->getSelector(), 0u);
    EXPECT_EQ(items(l), p.items);
    for (FXint i = 0; i < l->getNumItems(); ++i) EXPECT_EQ(l->getItemIcon(i), nullptr);
  }
}

TEST_F(EditMeshDB, ADialogMadeWhileTheSetIsRestrictedStartsWithTheRestrictedLists) {
  // The flag is set before the dialog exists, so the lists and hidden radios checked below have to
  // come from construction; no update is run in this test.
  form->setRestrictedMethods(true);
  edtG_EditMeshDB* dialog = new edtG_EditMeshDB(form);
  EXPECT_EQ(items(list("Node")), restrictedNodeItems);
  EXPECT_EQ(items(list("Element")), restrictedElementItems);
  EXPECT_FALSE(radio("MeshCat")->shown());
  EXPECT_FALSE(radio("RefinementCat")->shown());
  EXPECT_TRUE(radio("NodeCat")->shown());
  EXPECT_TRUE(radio("ElementCat")->shown());
  // The order is category, node, element, mesh and refinement method. This is also the order
  // setValues takes.
  EXPECT_EQ(values(), (std::vector<int>{1, 1, 1, 1, 1}));
  // Made directly and not by activating the form, so the test deletes it.
  delete dialog;
}

// One dialog goes through a chain of display changes, and each scope starts from the state the one
// before it left, so the blocks cannot be reordered. Together they show the rule: an Assembly, or
// a Part without the orphan mesh flag, gives the restricted set, and the other types tried give
// the full one.
TEST_F(EditMeshDB, UpdatesSwitchBetweenTheFullAndTheRestrictedSetAsTheDisplayedTypeChanges) {
  edtG_EditMeshDB* dialog = open();
  ASSERT_NE(dialog, nullptr);
  FXSwitcher* switcher = dialog->getMethodSwitcher();
  ASSERT_FALSE(form->hasRestrictedMethods());
  // The user is on Element, "Swap diagonal (tri)", with other choices elsewhere.
  setValues({2, 3, 7, 2, 3});
  settleAll();
  // Category 2 is page 1, and element method 7 is "Swap diagonal (tri)" in the full list. None of
  // the five values is 1, so the reset checked below is visible in each of them.
  ASSERT_EQ(switcher->getCurrent(), 1);
  ASSERT_EQ(chosen(list("Element")), "Swap diagonal (tri)");

  {
    SCOPED_TRACE("an assembly: restricted");
    // The orphan mesh flag stays on here, which shows that it does not lift the restriction for an
    // assembly.
    display("Assembly", true);
    dialog->processUpdates();
    EXPECT_TRUE(form->hasRestrictedMethods());
    EXPECT_EQ(items(list("Node")), restrictedNodeItems);
    EXPECT_EQ(items(list("Element")), restrictedElementItems);
    EXPECT_FALSE(radio("MeshCat")->shown());
    EXPECT_FALSE(radio("RefinementCat")->shown());
    EXPECT_EQ(values(), (std::vector<int>{1, 1, 1, 1, 1}));
    // Hiding two radios and shortening two lists changes the default size, and the open dialog has
    // to take the new one.
    EXPECT_EQ(dialog->getWidth(), dialog->getDefaultWidth());
    EXPECT_EQ(dialog->getHeight(), dialog->getDefaultHeight());
    // An update sets the page from the category first and checks the method set after that. The
    // category was still 2 when the page was set, so page 1 stays although the reset has since
    // made the category 1; the second update moves to page 0.
    EXPECT_EQ(switcher->getCurrent(), 1) << "the page was set before the reset";
    dialog->processUpdates();
    EXPECT_EQ(switcher->getCurrent(), 0) << "and follows at the next update";
    settleAll();
    EXPECT_TRUE(radio("NodeCat")->getCheck());
    EXPECT_FALSE(radio("ElementCat")->getCheck());
    EXPECT_EQ(chosen(list("Node")), "Edit");
  }
  {
    SCOPED_TRACE("the same set again: nothing rebuilt, nothing reset");
    // Values other than 1 are put in so that a wrong second reset would show. Element 3 is "Swap
    // diagonal (tri)" in this set.
    setValues({2, 1, 3, 1, 1});
    std::vector<FXListItem*> nodeItems = itemObjects(list("Node"));
    std::vector<FXListItem*> elementItems = itemObjects(list("Element"));
    // A size away from the default shows whether the update lays the dialog out again; it must
    // leave a size the user has dragged.
    const FXint width = dialog->getDefaultWidth() + 40, height = dialog->getDefaultHeight() + 30;
    dialog->resize(width, height);
    dialog->processUpdates();
    EXPECT_TRUE(form->hasRestrictedMethods());
    EXPECT_EQ(itemObjects(list("Node")), nodeItems);
    EXPECT_EQ(itemObjects(list("Element")), elementItems);
    EXPECT_EQ(values(), (std::vector<int>{2, 1, 3, 1, 1}));
    EXPECT_EQ(dialog->getWidth(), width);
    EXPECT_EQ(dialog->getHeight(), height);
    EXPECT_EQ(switcher->getCurrent(), 1) << "only the page follows the category";
  }
  {
    SCOPED_TRACE("an orphan-mesh part: full again, values kept");
    display("Part", true);
    dialog->processUpdates();
    EXPECT_FALSE(form->hasRestrictedMethods());
    EXPECT_EQ(items(list("Node")), fullNodeItems);
    EXPECT_EQ(items(list("Element")), fullElementItems);
    EXPECT_TRUE(radio("MeshCat")->shown());
    EXPECT_TRUE(radio("RefinementCat")->shown());
    // Only the change to the restricted set resets the values. On the way back they stay, although
    // the numbers now name other methods.
    EXPECT_EQ(values(), (std::vector<int>{2, 1, 3, 1, 1}));
    EXPECT_EQ(dialog->getWidth(), dialog->getDefaultWidth());
    settleAll();
    EXPECT_TRUE(radio("ElementCat")->getCheck());
    EXPECT_EQ(chosen(list("Element")), "Flip normal");  // 3 is now the full set's third element method
    EXPECT_EQ(chosen(list("Node")), "Create");
  }
  {
    SCOPED_TRACE("a part that is not an orphan mesh: restricted; the flag set again: full");
    // For a Part the flag decides: without it the set is restricted, with it the set is full.
    display("Part", false);
    dialog->processUpdates();
    EXPECT_TRUE(form->hasRestrictedMethods());
    EXPECT_EQ(values(), (std::vector<int>{1, 1, 1, 1, 1}));
    display("Part", true);
    dialog->processUpdates();
    EXPECT_FALSE(form->hasRestrictedMethods());
    EXPECT_EQ(items(list("Node")), fullNodeItems);
  }
  for (const char* type : {"None", "Sketch", "Results", "Plot", "Something else"}) {
    for (bool orphanMesh : {false, true}) {
      SCOPED_TRACE(testing::Message() << type << (orphanMesh ? ", orphan mesh" : ", not an orphan mesh"));
      // Each round goes through an assembly first. The round before ended in the full set, so
      // without this step the check for the full set would pass even if nothing had switched.
      display("Assembly", orphanMesh);
      dialog->processUpdates();
      ASSERT_TRUE(form->hasRestrictedMethods());
      display(type, orphanMesh);
      dialog->processUpdates();
      EXPECT_FALSE(form->hasRestrictedMethods());
      EXPECT_EQ(items(list("Node")), fullNodeItems);
      EXPECT_EQ(items(list("Element")), fullElementItems);
      EXPECT_TRUE(radio("MeshCat")->shown());
    }
  }
}

TEST_F(EditMeshDB, CategoryValuesOutsideOneToFourLeaveThePageAsItIs) {
  edtG_EditMeshDB* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // Category 3 brings up page 2. It is neither the first nor the last page, so a value clamped to
  // either end of the range would be noticed.
  form->getCategoryTarget()->setValue(3);
  dialog->processUpdates();
  ASSERT_EQ(dialog->getMethodSwitcher()->getCurrent(), 2);
  // Taken as value minus one, 0 and 5 would be pages -1 and 4, just outside the valid 0 to 3.
  for (int category : {0, 5, -1, 1000}) {
    form->getCategoryTarget()->setValue(category);
    dialog->processUpdates();
    EXPECT_EQ(dialog->getMethodSwitcher()->getCurrent(), 2) << category;
  }
}

TEST_F(EditMeshDB, ASessionChangeShowsWithinTheUpdatePeriodWithoutAnyEvent) {
  edtG_EditMeshDB* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(form->hasRestrictedMethods());
  // Only the session changes here. The dialog compares the displayed type when its updates run, so
  // the form keeps the old set until then.
  display("Assembly", false);
  EXPECT_FALSE(form->hasRestrictedMethods()) << "nothing has run the updates yet";
  // No event comes: the toolkit's re-armed update timeout brings the change.
  ASSERT_TRUE(fireTimeout(dialog->getUpdateTicker(), KUIUpdateTicker::ID_TICK));
  // The tick alone has to lead to the update: this test calls neither processUpdates nor settleAll
  // after the change.
  EXPECT_TRUE(form->hasRestrictedMethods());
  EXPECT_FALSE(radio("MeshCat")->shown());
}

TEST_F(EditMeshDB, ShowOpensAtTheDefaultSizeWhateverTheSizeBefore) {
  edtG_EditMeshDB* dialog = new edtG_EditMeshDB(form);
  dialog->create();
  // Larger than the default before the first show, then far smaller before the second, so show has
  // to be able both to shrink and to grow the dialog.
  dialog->resize(dialog->getDefaultWidth() + 200, dialog->getDefaultHeight() + 100);
  dialog->show();
  EXPECT_EQ(dialog->getWidth(), dialog->getDefaultWidth());
  EXPECT_EQ(dialog->getHeight(), dialog->getDefaultHeight());
  dialog->hide();
  dialog->resize(20, 20);
  dialog->show();
  EXPECT_EQ(dialog->getWidth(), dialog->getDefaultWidth());
  EXPECT_EQ(dialog->getHeight(), dialog->getDefaultHeight());
  delete dialog;
  settleAll();
}

}  // namespace

namespace {

// The chooser, counting how often its whole tree is measured once constructed (each measure
// asks the dialog for its default width; inside the constructor the count cannot see it, the
// size tells).
class MeasuredChooser : public edtG_EditMeshDB {
public:
  explicit MeasuredChooser(KUIGuiMode* mode) : edtG_EditMeshDB(mode) {}
  FXint getDefaultWidth() override {
    ++measures;
    // The qualified call goes straight to the base; an unqualified one would call this override
    // again without end.
    return edtG_EditMeshDB::getDefaultWidth();
  }
  // Initialized after the base constructor has finished, so the count starts at 0 whatever
  // construction did.
  int measures = 0;
};

// Read without measuring again: the count first, then the sizes.
struct Sizing {
  int measures;
  bool atDefault;
};
// Reads the state without disturbing it. The count is saved first, the qualified width call goes
// past the counting override, and the saved count is put back in case finding the height asked for
// the width as well.
Sizing sizingOf(MeasuredChooser& d) {
  Sizing s{d.measures, false};
  s.atDefault = d.getWidth() == d.edtG_EditMeshDB::getDefaultWidth() && d.getHeight() == d.getDefaultHeight();
  d.measures = s.measures;
  return s;
}

TEST_F(EditMeshDB, TheConstructorLeavesTheMeasuringToTheWindowAndToShow) {
  MeasuredChooser* dialog = new MeasuredChooser(form);
  // A dialog that had been laid out for its contents would be far wider than one pixel.
  EXPECT_LE(dialog->getWidth(), 1) << "the constructor measures nothing: the size waits for the window";
  EXPECT_LE(dialog->getHeight(), 1);
  dialog->create();
  Sizing s = sizingOf(*dialog);
  // The count is cumulative: 1 after create, 2 after show and 3 after the method set changes. An
  // extra layout at one step makes that step's number fail.
  EXPECT_EQ(s.measures, 1);
  EXPECT_TRUE(s.atDefault);
  dialog->show();
  s = sizingOf(*dialog);
  EXPECT_EQ(s.measures, 2) << "show() sizes the dialog as it is now";
  EXPECT_TRUE(s.atDefault);
  {
    SCOPED_TRACE("the method set changes while the dialog is up: measured at once");
    display("Assembly", true);
    dialog->processUpdates();
    s = sizingOf(*dialog);
    EXPECT_EQ(s.measures, 3);
    EXPECT_TRUE(s.atDefault);
  }
  {
    SCOPED_TRACE("shown again after a change while hidden: measured at the show");
    dialog->hide();
    display("Part", true);
    // Runs while the dialog is hidden. Only the size and the radios after the show are checked,
    // not the count, so the test leaves open how much measuring is done before the dialog is
    // visible.
    dialog->processUpdates();
    dialog->show();
    s = sizingOf(*dialog);
    EXPECT_TRUE(s.atDefault);
    EXPECT_TRUE(radio("MeshCat")->shown());
  }
  delete dialog;
  // Handles what the deletion left in the event queue, so that it does not reach a later test.
  settleAll();
}

}  // namespace
