// The toolkit layer over FOX: data targets, alias names, forms and their dialogs.
#include "zor_test_support.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIDataDialog.h"
#include "toolkit/KUIUpdateTicker.h"
#include "toolkit/KUIForm.h"
#include "automation/KUIInputDriver.h"
#include "toolkit/KUIIntTarget.h"
#include "toolkit/KUIList.h"
#include "toolkit/KUINote.h"
#include "toolkit/KUIToolsetGui.h"

#include <fxkeys.h>
#include <gtest/gtest.h>

#include <functional>


namespace {

// A form whose dialog has the given buttons and counts the toolkit's calls.
class CountingDialog : public KUIDataDialog {
public:
  // The alias prefix goes on in the constructor, so each dialog the form makes has its buttons
  // under paths such as "CountingDB/OK". The tests press the buttons by these paths and need no
  // pointers to them.
  CountingDialog(KUIGuiMode* mode, FXuint buttons) : KUIDataDialog(mode, atr_String::Format("%s", "Counting"), buttons) {
    KUIAliasMap::instance()->setPrefix(this, "CountingDB");
  }
  // Only counts the call. The tests note the count before an event and compare it afterwards.
  void processUpdates() override { ++updates; }
  int updates = 0;
};

class CountingForm : public KUIForm {
public:
  explicit CountingForm(KUIGuiObjectManager* owner, FXuint buttons = KUIDialog::BUTTON_OK | KUIDialog::BUTTON_APPLY | KUIDialog::BUTTON_CANCEL, bool keep = false)
      : KUIForm(owner), buttons(buttons), keep(keep) {}
  KUIDialog* createFirstDialog() override {
    ++firstDialogs;
    if (keep && last) return last;
    last = new CountingDialog(this, buttons);
    return last;
  }
  bool issueCommands() override {
    ++commits;
    deactivateIfNeeded();
    return true;
  }
  FXuint buttons;
  bool keep;
  CountingDialog* last = nullptr;
  int commits = 0;
  int firstDialogs = 0;
};

// A null widget, which is what resolve() gives for an unknown alias, records a failure and leaves
// only this helper; the calling test runs on.
void press(FXWindow* w) {
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(KUIInputDriver::click(w));
}

TEST(IntTarget, RadioButtonsShowAndSetTheValueOfTheirIdentifier) {
  FXDialogBox box(zorTestApp().getDialogOwner(), "radios");
  // The target starts at 2, so the second button has to come up checked without a click. Each
  // button's last argument is both its message identifier and the value it stands for.
  KUIIntTarget target(2);
  FXRadioButton one(&box, "one", &target, 1);
  FXRadioButton two(&box, "two", &target, 2);
  box.create();
  box.show();
  settle();
  EXPECT_FALSE(one.getCheck());
  EXPECT_TRUE(two.getCheck());
  press(&one);
  // The target holds the new value as soon as the click returns; the check marks are read only
  // after settle().
  EXPECT_EQ(target.getValue(), 1);
  settle();
  EXPECT_TRUE(one.getCheck());
  EXPECT_FALSE(two.getCheck());
  target.setValue(7);  // no button has 7: none is checked
  settle();
  EXPECT_FALSE(one.getCheck());
  EXPECT_FALSE(two.getCheck());
}

TEST(IntTarget, ListSelectsTheItemWithTheValueAsItemDataAndSetsItFromTheChoice) {
  FXDialogBox box(zorTestApp().getDialogOwner(), "list");
  KUIIntTarget target(5);
  // The item data differ from the positions on purpose of the checks: position 0 holds 5, position
  // 1 holds 6 and position 2 holds 1. A position taken for a value would therefore show up at
  // once.
  KUIList list(&box, &target, 0, LIST_BROWSESELECT | LAYOUT_FILL, 5);
  list.appendItem(atr_String::Format("%s", "Collapse"), nullptr, (void*)(FXival)5);
  list.appendItem(atr_String::Format("%s", "Split"), nullptr, (void*)(FXival)6);
  list.appendItem(atr_String::Format("%s", "Create\\@general"), nullptr, (void*)(FXival)1);
  box.create();
  box.show();
  settle();
  EXPECT_EQ(list.getCurrentItem(), 0);
  EXPECT_STREQ(list.getItemText(2).text(), "Create");
  // A click below the last item chooses nothing: no change.
  ASSERT_EQ(list.getItemAt(4, list.getViewportHeight() - 2), -1) << "the list has room below its items";
  ASSERT_TRUE(KUIInputDriver::clickAt(&list, 4, list.getViewportHeight() - 2));
  settle();
  EXPECT_EQ(target.getValue(), 5);
  EXPECT_EQ(list.getCurrentItem(), 0);
  ASSERT_TRUE(KUIInputDriver::clickItem(&list, 2));
  EXPECT_EQ(target.getValue(), 1);
  // The other direction: the target changes to 6, and the list has to move its current item and
  // its selection to position 1, whose data is 6.
  target.setValue(6);
  settle();
  EXPECT_EQ(list.getCurrentItem(), 1);
  EXPECT_TRUE(list.isItemSelected(1));
}

TEST(AliasMap, ResolvesPrefixedPathsToLiveWidgetsOnly) {
  FXDialogBox* box = new FXDialogBox(zorTestApp().getDialogOwner(), "alias");
  FXGroupBox* group = new FXGroupBox(box, "group");
  FXButton* button = new FXButton(group, "b");
  KUIAliasMap* map = KUIAliasMap::instance();
  map->setName(button, "Button");
  EXPECT_EQ(map->resolve("Button"), button) << "no prefix yet: the name alone";
  // The prefix sits on the dialog box and the button two levels below it. The group box between
  // them has no prefix and adds nothing to the path, and from here on the bare name no longer
  // resolves.
  map->setPrefix(box, "AliasDB");
  EXPECT_EQ(map->resolve("AliasDB/Button"), button);
  EXPECT_EQ(map->pathOf(button), "AliasDB/Button");
  EXPECT_EQ(map->resolve("Button"), nullptr);
  // The tree is forgotten while the box and its children still exist; the second half of the test
  // leaves this call out.
  map->forgetTree(box);
  delete box;
  EXPECT_EQ(map->resolve("AliasDB/Button"), nullptr);

  FXDialogBox* unforgotten = new FXDialogBox(zorTestApp().getDialogOwner(), "gone");
  map->setName(new FXButton(unforgotten, "x"), "Gone");
  delete unforgotten;  // deleted behind the map's back: still never handed out
  EXPECT_EQ(map->resolve("Gone"), nullptr);
}

// FOX gives a deleted widget's memory to the next widget made: the dead alias must not come
// back with it, whether the new widget is left unnamed or is named anew.
TEST(AliasMap, AReusedAddressNeverResolvesToTheAliasOfTheWidgetThatWasDeleted) {
  FXDialogBox* box = new FXDialogBox(zorTestApp().getDialogOwner(), "reuse");
  KUIAliasMap* map = KUIAliasMap::instance();
  map->setPrefix(box, "ReuseDB");
  box->create();
  // The new button is built where the deleted one was, as an allocator may do at any time
  // (one that keeps freed memory aside for a while, such as AddressSanitizer's, would not).
  void* storage = ::operator new(sizeof(FXButton));
  // Placement new fixes the address, so the second button is sure to land where the first one was.
  // The storage comes from ::operator new with the button's size, which lets the box delete the
  // button in the ordinary way.
  FXButton* named = new (storage) FXButton(box, "named");
  named->create();
  map->setName(named, "Named");
  ASSERT_EQ(map->resolve("ReuseDB/Named"), named);
  // Calling the destructor by hand takes the button out of its parent but keeps the memory, so the
  // map is left with an entry whose address is about to belong to another widget.
  named->~FXButton();  // behind the map's back

  FXButton* reused = new (storage) FXButton(box, "fresh");
  reused->create();
  EXPECT_EQ(map->resolve("ReuseDB/Named"), nullptr);
  EXPECT_EQ(map->pathOf(reused), "");
  for (const std::string& path : map->paths()) EXPECT_NE(path, "ReuseDB/Named");
  // Naming the new button must replace the dead entry: "Fresh" resolves to it, while "Named" stays
  // gone although the address is the same.
  map->setName(reused, "Fresh");
  EXPECT_EQ(map->resolve("ReuseDB/Fresh"), reused);
  EXPECT_EQ(map->resolve("ReuseDB/Named"), nullptr);
  EXPECT_EQ(map->pathOf(reused), "ReuseDB/Fresh");
  delete box;  // deletes the button in storage with it
}

TEST(Dialog, ActionButtonMasksGiveTheirButtonsInOrder) {
  // The named bits combine to the button sets the dialogs are given (0x42, 0x43, 16, 0xA0).
  struct Case { FXuint mask; FXuint value; std::vector<const char*> buttons; } cases[] = {
      {KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL, 0x42, {"OK", "Cancel"}},
      {KUIDialog::BUTTON_OK | KUIDialog::BUTTON_APPLY | KUIDialog::BUTTON_CANCEL, 0x43, {"OK", "Apply", "Cancel"}},
      {KUIDialog::BUTTON_DISMISS, 16, {"Dismiss"}},
      {KUIDialog::BUTTON_YES | KUIDialog::BUTTON_NO, 0xA0, {"Yes", "No"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.mask, c.value);
    KUIDialog dialog(nullptr, atr_String::Format("%s", "mask"), c.mask);
    std::vector<std::string> shown;
    // getActionButton gives null for a bit that is not in the mask, so only the buttons the dialog
    // really has are collected.
    for (FXuint bit : {KUIDialog::BUTTON_OK, KUIDialog::BUTTON_APPLY, KUIDialog::BUTTON_YES, KUIDialog::BUTTON_NO,
                       KUIDialog::BUTTON_CANCEL, KUIDialog::BUTTON_DISMISS})
      if (FXButton* b = dialog.getActionButton(bit)) shown.push_back(b->getText().text());
    EXPECT_EQ(shown, std::vector<std::string>(c.buttons.begin(), c.buttons.end())) << std::hex << c.mask;
    // The default button is OK where there is one, else Yes, else Dismiss. The mask 0xA0 has no
    // OK, so Enter presses Yes there.
    FXButton* first = dialog.getActionButton(c.mask & KUIDialog::BUTTON_OK    ? KUIDialog::BUTTON_OK
                                             : c.mask & KUIDialog::BUTTON_YES ? KUIDialog::BUTTON_YES
                                                                              : KUIDialog::BUTTON_DISMISS);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getButtonStyle() & BUTTON_DEFAULT) << "Enter presses " << first->getText().text();
  }
}

TEST(Dialog, ResizeToDefaultFitsTheContentsAndWaitsForCreatedFonts) {
  KUIApp& app = zorTestApp();
  FXFont* normal = app.getNormalFont();
  FXFont uncreated(&app, "helvetica", 12);
  // The early dialog has to pick up a font that FOX has not created and so cannot measure. The
  // application outlives this test, so its own font must be back before the local one goes out of
  // scope.
  app.setNormalFont(&uncreated);
  {
    KUIDialog early(nullptr, atr_String::Format("%s", "early"), KUIDialog::BUTTON_OK);
    early.resize(33, 22);
    early.resizeToDefault();  // nothing can be measured yet: the size stays
    EXPECT_EQ(early.getWidth(), 33);
    EXPECT_EQ(early.getHeight(), 22);
  }
  // The inner block has already destroyed the early dialog, so no widget of it still uses the
  // uncreated font when the normal one returns.
  app.setNormalFont(normal);
  KUIDialog dialog(nullptr, atr_String::Format("%s", "sized"), KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL);
  new FXLabel(&dialog, "a label wider than the two buttons below it");
  dialog.create();
  dialog.resize(33, 22);
  dialog.resizeToDefault();
  EXPECT_EQ(dialog.getWidth(), dialog.getDefaultWidth());
  EXPECT_EQ(dialog.getHeight(), dialog.getDefaultHeight());
  EXPECT_GT(dialog.getWidth(), 33);
}

// The toolkit measures a dialog once its windows and fonts are made: a note's bold "Note:"
// counts as wide as it is drawn, whether the size was asked for before create or not at all.
TEST(Dialog, CreateMeasuresWithTheFontsTheWindowsMade) {
  const struct {
    const char* what;
    bool sized;       // a size set before create
    bool askedBefore; // resizeToDefault before create
  } cases[] = {
      {"no size asked for", false, false},
      {"resizeToDefault before create", false, true},
      {"a size, then resizeToDefault before create", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KUIDialog dialog(nullptr, atr_String::Format("%s", "noted"), KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL);
    KUINote* note = new KUINote(&dialog, atr_String::Format("%s", "There is no undo support for this operation."),
                                KUINOTE_PREFIXED);
    if (c.sized) dialog.resize(120, 80);
    if (c.askedBefore) dialog.resizeToDefault();
    // As KUIForm::activate shows a dialog.
    dialog.create();
    dialog.show();
    FXFont* bold = note->getPrefixLabel()->getFont();
    ASSERT_NE(bold->id(), 0u);
    EXPECT_EQ(note->getPrefixLabel()->getDefaultWidth(), bold->getTextWidth("Note:", 5));
    EXPECT_EQ(dialog.getWidth(), dialog.getDefaultWidth());
    EXPECT_EQ(dialog.getHeight(), dialog.getDefaultHeight());
    EXPECT_GE(dialog.getWidth(), note->getDefaultWidth() + dialog.getPadLeft() + dialog.getPadRight());
    dialog.hide();
  }
}

// A dialog sized once is not measured again while nothing in it changed; any change in its tree,
// or another size, makes the next resizeToDefault measure and fit again.
TEST(Dialog, ResizeToDefaultFollowsEveryChangeAfterTheFirstSizing) {
  struct Case {
    const char* change;
    std::function<void(KUIDialog&, FXLabel*)> apply;
  };
  // Four rows change the widget tree; the last changes only the dialog's own size, so a dialog
  // that watched nothing but its contents would fail it. The label added late needs its own
  // create(), because the dialog's window already exists by then.
  const Case cases[] = {
      {"a longer text", [](KUIDialog&, FXLabel* l) { l->setText("a label a good deal wider than it was before"); }},
      {"a shorter text", [](KUIDialog&, FXLabel* l) { l->setText("short"); }},
      {"a widget hidden", [](KUIDialog&, FXLabel* l) { l->hide(); }},
      {"a widget added", [](KUIDialog& d, FXLabel*) { (new FXLabel(&d, "one more line of text, added late"))->create(); }},
      {"another size", [](KUIDialog& d, FXLabel*) { d.resize(d.getWidth() + 50, d.getHeight() + 20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    KUIDialog dialog(nullptr, atr_String::Format("%s", "sized"), KUIDialog::BUTTON_OK);
    FXLabel* label = new FXLabel(&dialog, "a label of some width, wider than OK");
    dialog.resizeToDefault();  // before the window: done when it is made
    dialog.create();
    EXPECT_EQ(dialog.getWidth(), dialog.getDefaultWidth());
    EXPECT_EQ(dialog.getHeight(), dialog.getDefaultHeight());
    // Nothing runs between the change and the next resizeToDefault, so the change must be noticed
    // without waiting for the event loop.
    c.apply(dialog, label);
    dialog.resizeToDefault();
    EXPECT_EQ(dialog.getWidth(), dialog.getDefaultWidth());
    EXPECT_EQ(dialog.getHeight(), dialog.getDefaultHeight());
  }
}

class FormFixture : public ::testing::Test {
protected:
  // Lives in the fixture, so it outlives the forms, which are locals of the test bodies and hold
  // it as their owner.
  KUIToolsetGui owner{"Test Toolset"};
};

TEST_F(FormFixture, CommitThroughOKReachesIssueCommandsAndClosesApplyKeepsItOpen) {
  CountingForm form(&owner);
  form.activate();
  ASSERT_NE(form.last, nullptr);
  EXPECT_TRUE(form.last->shown());
  // One form takes both ways of committing: Apply brings the count to 1 with the dialog still up,
  // then OK brings it to 2 and closes.
  press(KUIAliasMap::instance()->resolve("CountingDB/Apply"));
  EXPECT_EQ(form.commits, 1);
  EXPECT_TRUE(form.last->shown());
  press(KUIAliasMap::instance()->resolve("CountingDB/OK"));
  EXPECT_EQ(form.commits, 2);
  EXPECT_FALSE(form.last->shown());
  EXPECT_FALSE(form.isActive());
}

TEST_F(FormFixture, EscapeAndCancelCloseWithoutCommitting) {
  CountingForm form(&owner);
  form.activate();
  form.last->handle(form.last, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), nullptr);  // what Escape sends
  EXPECT_FALSE(form.last->shown());
  // This form does not keep its dialog, so the second activation moves last to a new one. The
  // single check of commits at the end covers both ways of closing.
  form.activate();
  press(KUIAliasMap::instance()->resolve("CountingDB/Cancel"));
  EXPECT_FALSE(form.last->shown());
  EXPECT_EQ(form.commits, 0);
}

TEST_F(FormFixture, EachActivationMakesANewDialogAndTheClosedOnesGo) {
  CountingForm form(&owner);
  // Dialogs made elsewhere may still be alive, so the counts are compared with this number and not
  // with zero.
  int before = KUIDialog::liveCount();
  for (int i = 0; i < 50; ++i) {
    form.activate();
    press(KUIAliasMap::instance()->resolve("CountingDB/OK"));
  }
  // The dialog closed last may linger until the next activation, hence at most one and not none.
  // Dialogs that were not cleaned up would leave 50 here.
  EXPECT_LE(KUIDialog::liveCount() - before, 1);
  EXPECT_EQ(form.dialogCount(), 1);
  form.destroyDialogs();
  EXPECT_EQ(KUIDialog::liveCount(), before);
}

TEST_F(FormFixture, AFormThatKeepsItsDialogShowsTheSameOneAgain) {
  CountingForm form(&owner, KUIDialog::BUTTON_DISMISS, true);
  form.activate();
  CountingDialog* first = form.last;
  // Dismiss only hides a kept dialog: the pointer taken before has to stay valid for the checks
  // that follow.
  press(KUIAliasMap::instance()->resolve("CountingDB/Dismiss"));
  EXPECT_FALSE(first->shown());
  form.activate();
  EXPECT_EQ(form.last, first);
  EXPECT_TRUE(first->shown());
}

// A dialog the form's own work took down comes back as it was: no new start, the same
// dialog current and up again with what it held; a null dialog shows nothing.
TEST_F(FormFixture, ReshowBringsTheSameDialogBackWithoutANewStart) {
  CountingForm form(&owner);
  form.activate();
  CountingDialog* first = form.last;
  ASSERT_NE(first, nullptr);
  first->setTitle("as the user left it");
  form.deactivate();
  ASSERT_FALSE(first->shown());
  form.reshow(first);
  EXPECT_EQ(form.firstDialogs, 1) << "createFirstDialog is not asked";
  EXPECT_EQ(form.last, first);
  EXPECT_TRUE(first->shown());
  EXPECT_TRUE(form.isActive());
  EXPECT_EQ(form.currentDialog(), first);
  EXPECT_EQ(first->getTitle(), "as the user left it");
  EXPECT_EQ(form.dialogCount(), 1);

  form.deactivate();
  form.reshow(nullptr);
  EXPECT_FALSE(form.isActive());
  EXPECT_FALSE(first->shown());
}

// An activation while the dialog is up is a new start all the same: createFirstDialog runs
// again, and the dialog it gives is the one up, alone.
TEST_F(FormFixture, ActivatingAnOpenFormAsksForItsDialogAgainAndShowsThatOneAlone) {
  {
    CountingForm form(&owner);
    const int before = KUIDialog::liveCount();
    form.activate();
    CountingDialog* first = form.last;
    form.activate();
    EXPECT_EQ(form.firstDialogs, 2);
    ASSERT_NE(form.last, first) << "a form that makes a dialog each time";
    EXPECT_TRUE(form.last->shown());
    EXPECT_EQ(form.currentDialog(), form.last);
    EXPECT_EQ(form.dialogCount(), 1) << "the one it replaced is gone";
    EXPECT_EQ(KUIDialog::liveCount(), before + 1);
    EXPECT_EQ(KUIAliasMap::instance()->resolve("CountingDB/OK")->getShell(), form.last);
  }
  {
    CountingForm form(&owner, KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL, true);
    form.activate();
    CountingDialog* first = form.last;
    form.activate();
    EXPECT_EQ(form.firstDialogs, 2);
    EXPECT_EQ(form.last, first) << "a form that keeps its dialog";
    EXPECT_TRUE(first->shown());
    EXPECT_TRUE(form.isActive());
  }
}

TEST_F(FormFixture, ProcessUpdatesRunsOnShowAfterEventsAndOnTheTimerOnlyWhileShown) {
  CountingForm form(&owner);
  form.activate();
  CountingDialog* dialog = form.last;
  // Showing may run the updates more than once, so only a lower bound is checked, and the ticks
  // are counted from this number.
  int afterShow = dialog->updates;
  EXPECT_GE(afterShow, 1);
  // The timer keeps the updates coming while nothing else happens: each tick runs them once
  // and arms the next one.
  KUIUpdateTicker* ticker = dialog->getUpdateTicker();
  ASSERT_NE(ticker, nullptr);
  for (int tick = 1; tick <= 2; ++tick) {
    ASSERT_TRUE(zorTestApp().hasTimeout(ticker, KUIUpdateTicker::ID_TICK)) << tick;
    ASSERT_TRUE(fireTimeout(ticker, KUIUpdateTicker::ID_TICK));
    // Equality, not a lower bound: a tick that ran the updates twice, or left the count alone,
    // fails here.
    EXPECT_EQ(dialog->updates - afterShow, tick);
  }
  EXPECT_TRUE(zorTestApp().hasTimeout(ticker, KUIUpdateTicker::ID_TICK));
  press(KUIAliasMap::instance()->resolve("CountingDB/Cancel"));
  int afterHide = dialog->updates;
  EXPECT_FALSE(zorTestApp().hasTimeout(ticker, KUIUpdateTicker::ID_TICK)) << "no tick while hidden";
  // A tick that reaches the hidden dialog's ticker all the same runs nothing and arms nothing.
  ticker->handle(&zorTestApp(), FXSEL(SEL_TIMEOUT, KUIUpdateTicker::ID_TICK), nullptr);
  EXPECT_EQ(dialog->updates, afterHide);
  EXPECT_FALSE(zorTestApp().hasTimeout(ticker, KUIUpdateTicker::ID_TICK));
}

}  // namespace

namespace {

// Sends the key code with an empty text, which is enough for Return and Escape.
void key(FXWindow* w, FXuint code) { KUIInputDriver::key(w, code, ""); }

TEST_F(FormFixture, EnterPressesTheDefaultActionButtonAndEscapeCancels) {
  CountingForm form(&owner);
  form.activate();
  settle();
  key(form.last, KEY_Return);
  EXPECT_EQ(form.commits, 1);
  EXPECT_FALSE(form.last->shown());
  form.activate();
  settle();
  // Sent to the second dialog, since OK closed the first. The commit count must stay at the 1 that
  // Return left.
  key(form.last, KEY_Escape);
  EXPECT_EQ(form.commits, 1) << "Escape commits nothing";
  EXPECT_FALSE(form.last->shown());
}

}  // namespace
