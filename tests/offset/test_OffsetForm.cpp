// The offset form with its procedure's data, the host's region lists and the warning dialog.
#include "OffsetFixture.h"

#include "offset/edtG_OffsetChecks.h"

#include <memory>

namespace {

class OffsetForm : public OffsetFixture {};

TEST_F(OffsetForm, TheToolsetAnswersTheFormByItsClassName) {
  EXPECT_EQ(toolset->getForm("edtG_OffsetMeshForm"), form);
}

// The first flag is true for a solid offset and false for a shell offset. Each run is cancelled
// before the next one is opened, and the pointers are compared across runs to show that cancelling
// hides a dialog without replacing it.
TEST_F(OffsetForm, TheFirstFlagPicksTheDialogAndBothAreKept) {
  edtG_OffsetShellMeshDB* shell = openShell();
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(shell->shown());
  EXPECT_FALSE(form->showsSolidLayers());
  press(std::string(SHELL) + "Cancel");
  EXPECT_FALSE(shell->shown());

  edtG_OffsetMeshDB* solid = openSolid();
  ASSERT_NE(solid, nullptr);
  EXPECT_TRUE(solid->shown());
  EXPECT_EQ(form->getShellDialog(), shell) << "the shell dialog still exists";
  press(std::string(SOLID) + "Cancel");

  // Reused on the next run of each kind.
  EXPECT_EQ(openShell(), shell);
  press(std::string(SHELL) + "Cancel");
  EXPECT_EQ(openSolid(), solid);
}

// Both dialogs are the form's, which anyone may empty: the form lets go of both and makes
// each again when its procedure next runs.
TEST_F(OffsetForm, AfterTheDialogsWereDestroyedEachIsMadeAgain) {
  ASSERT_NE(openShell(), nullptr);
  press(std::string(SHELL) + "Cancel");
  ASSERT_NE(openSolid(), nullptr);
  form->destroyDialogs();
  EXPECT_EQ(form->getSolidDialog(), nullptr);
  EXPECT_EQ(form->getShellDialog(), nullptr);
  // With both dialogs gone these flags have no dialog to go to, so they can be seen in the saved
  // data alone. They stand for solid, no choice of direction and no sharp edges.
  form->unpackageUserData(flags(true, true, false));
  EXPECT_EQ(form->getSavedData().ToText(), "(true, true, false)");
  edtG_OffsetMeshDB* solid = openSolid();
  ASSERT_NE(solid, nullptr);
  EXPECT_TRUE(solid->shown());
  edtG_OffsetShellMeshDB* shell = form->getShellDialog();
  EXPECT_EQ(shell, nullptr) << "the shell dialog is made when a shell offset runs";
  EXPECT_EQ(form->dialogCount(), 1);
}

// The dialog is opened with both of its flags off, so the two true values seen later can come from
// the second tuple alone.
TEST_F(OffsetForm, LaterDataReachTheShownDialogAndAnEmptyTupleChangesNothing) {
  edtG_OffsetMeshDB* solid = openSolid(false, false);
  ASSERT_NE(solid, nullptr);
  form->unpackageUserData(flags(true, true, true));
  EXPECT_TRUE(solid->hasNoDirection());
  EXPECT_TRUE(solid->reportsSharpEdges());
  EXPECT_EQ(form->getSavedData().ToText(), "(true, true, true)");

  // A tuple of length zero is passed over in silence while a dialog is open: the dialog's flags,
  // the saved data and the message list all stay as the tuple before left them.
  form->unpackageUserData(omu_PrimTuple('('));
  EXPECT_TRUE(solid->hasNoDirection());
  EXPECT_EQ(form->getSavedData().ToText(), "(true, true, true)");
  EXPECT_TRUE(messages.empty());
}

// A false first flag would pick the shell dialog, yet receiving data does not make one. That is
// left to the activation of the procedure.
TEST_F(OffsetForm, DataBeforeTheDialogExistsAreOnlyKept) {
  form->unpackageUserData(flags(false, true, false));
  EXPECT_EQ(form->getSavedData().ToText(), "(false, true, false)");
  EXPECT_EQ(form->getShellDialog(), nullptr);
  EXPECT_EQ(form->getSolidDialog(), nullptr);
}

// Builds a tuple with one entry per number, in order, so that a wrong type can be put at a chosen
// place: {1, 3, 0} becomes (true, "yes", false), which is bad in its second entry alone.
omu_PrimTuple tupleOf(std::initializer_list<int> kinds) {
  // 0 false, 1 true, 2 an integer, 3 a string, 4 a real
  omu_PrimTuple t('(');
  for (int k : kinds) {
    if (k < 2) t.Put(k == 1);
    if (k == 2) t.Put(1);
    if (k == 3) t.Put("yes");
    if (k == 4) t.Put(1.0);
  }
  return t;
}

// The first three are too short, with no, one and two entries. The other three have the right
// length but one entry that is no boolean, in the first, second and third place in turn, so a
// reader that skips the type check of any one flag is caught.
const std::vector<omu_PrimTuple> badFlags = {tupleOf({}),        tupleOf({1}),       tupleOf({1, 0}),
                                              tupleOf({2, 0, 0}), tupleOf({1, 3, 0}), tupleOf({0, 0, 4})};

TEST_F(OffsetForm, FlagsThatCannotBeReadAtActivationAreReportedAndTheProcedureCancelled) {
  for (const omu_PrimTuple& bad : badFlags) {
    SCOPED_TRACE(bad.ToText());
    // Messages and kernel events pile up over the rows, so both are emptied before each start;
    // otherwise the exact counts below would fail from the second row on.
    messages.clear();
    kernel.events.clear();
    // The raw tuple is handed over at activation. Here the empty one counts as unreadable too,
    // unlike an empty tuple that arrives while a dialog is open.
    KUIDialog* shown = start(bad, edtG_OffsetMeshDB::PROCEDURE);
    EXPECT_TRUE(shown == nullptr || !shown->shown());
    EXPECT_EQ(form->getSolidDialog(), nullptr) << "no dialog is made for them";
    EXPECT_EQ(form->getShellDialog(), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    // Finding the text at position 0 checks how the message begins and leaves the rest of it open.
    EXPECT_EQ(messages[0].find("The offset procedure sent data that cannot be read; it is cancelled.\n"), 0u)
        << messages[0];
    EXPECT_TRUE(replies().empty()) << "nothing is sent";
    EXPECT_EQ(kernel.events, std::vector<std::string>{"cancel edtK_OffsetSolidMesh"});
    // The cancelled procedure must also leave the mode stack, or it would still count as running
    // when the next row starts it again.
    EXPECT_FALSE(mmgG_ModeStack::Instance().Contains("edtK_OffsetSolidMesh"));
    closeMessages();
  }
}

TEST_F(OffsetForm, FlagsThatCannotBeReadWhileOpenAreReportedAndChangeNothing) {
  // Opened with no choice of direction and no sharp edges, which the saved data show as (true,
  // true, false). The loop expects exactly this state after each bad tuple.
  edtG_OffsetMeshDB* solid = openSolid(true, false);
  ASSERT_NE(solid, nullptr);
  for (const omu_PrimTuple& bad : badFlags) {
    if (bad.Length() == 0) continue;  // an empty tuple is ignored without a word
    SCOPED_TRACE(bad.ToText());
    messages.clear();
    form->unpackageUserData(bad);
    settle();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find("The offset procedure sent data that cannot be read; nothing is changed.\n"), 0u);
    EXPECT_TRUE(solid->shown());
    EXPECT_TRUE(solid->hasNoDirection());
    EXPECT_FALSE(solid->reportsSharpEdges());
    EXPECT_EQ(form->getSavedData().ToText(), "(true, true, false)");
    closeMessages();
  }
  EXPECT_TRUE(replies().empty());
}

// The tuples go straight to the dialogs, without the form in between. The two dialogs hold
// opposite flags, true and false in the solid one, false and true in the shell one, so a bad tuple
// that reset a flag to a fixed default would show in one of them.
TEST_F(OffsetForm, EachDialogLeavesItsFlagsAsTheyWereForDataItCannotRead) {
  edtG_OffsetMeshDB* solid = openSolid(true, false);
  ASSERT_NE(solid, nullptr);
  press(std::string(SOLID) + "Cancel");
  edtG_OffsetShellMeshDB* shell = openShell(false, true);
  ASSERT_NE(shell, nullptr);
  for (const omu_PrimTuple& bad : badFlags) {
    SCOPED_TRACE(bad.ToText());
    solid->receiveProcedureData(bad);
    shell->receiveProcedureData(bad);
    EXPECT_TRUE(solid->hasNoDirection());
    EXPECT_FALSE(solid->reportsSharpEdges());
    EXPECT_FALSE(shell->hasNoDirection());
    EXPECT_TRUE(shell->reportsSharpEdges());
  }
  // After all the bad tuples a good one is still taken, and by a dialog that is hidden at this
  // time: both of its flags change over.
  solid->receiveProcedureData(flags(true, false, true));
  EXPECT_FALSE(solid->hasNoDirection());
  EXPECT_TRUE(solid->reportsSharpEdges());
}

// The request goes out through the form's procedure data, which hold the single value 7 afterwards
// in place of a full set of offset values.
TEST_F(OffsetForm, TheSharpEdgeRequestIsTheOneValueSevenWithTheApplyCode) {
  openSolid();
  form->showSharpEdges();
  EXPECT_EQ(replies(), std::vector<std::string>{sharpEdgeRequest()});
  EXPECT_EQ(form->procedureData.ToText(), "(7)");
  EXPECT_TRUE(form->getSolidDialog()->shown()) << "the request keeps the dialog open";
}

// Names derived from a default name use up its number, in the set list and the surface list alike.
// With 1 taken by a plain set, 2 by a layer set and 3 by a surface, the next default is 4. "Skin"
// has no such number and does not affect it.
TEST_F(OffsetForm, DefaultNameAndCheckReadTheCurrentModelsLists) {
  EXPECT_EQ(form->defaultSetName().Str(), "OffsetElements-1");
  sets().Append("OffsetElements-1");
  sets().Append("OffsetElements-2-Layer-1");
  surfaces().Append("OffsetElements-3-TopSurf");
  surfaces().Append("Skin");
  EXPECT_EQ(form->defaultSetName().Str(), "OffsetElements-4");
  EXPECT_TRUE(form->setNameExists(atr_String::Format("%s", "Skin")));
  // No entry is called just "OffsetElements-3"; the name counts as taken because
  // "OffsetElements-3-TopSurf" is in the surface list.
  EXPECT_TRUE(form->setNameExists(atr_String::Format("%s", "OffsetElements-3")));
  EXPECT_FALSE(form->setNameExists(atr_String::Format("%s", "OffsetElements-4")));
  // Another model's names do not count.
  sesG_SessionState::Instance().SetModelName("Model-B");
  EXPECT_EQ(form->defaultSetName().Str(), "OffsetElements-1");
  EXPECT_FALSE(form->setNameExists(atr_String::Format("%s", "Skin")));
}

// The warning dialog on its own, with callbacks that record what they hear.
struct Heard {
  std::vector<std::string> calls;
  // Must be set before a button is pressed, since both callbacks read the window id through it.
  edtG_WarningWithBackupDB* dialog = nullptr;
  // Starts as true so that a callback that never ran cannot pass for one that found the window
  // gone.
  bool windowWhenCalled = true;
};

// Records the identifier it is given and whether the dialog still has a window. In FOX an id of 0
// means that no window exists on the display.
void goBack(void* data, unsigned int id) {
  Heard* h = static_cast<Heard*>(data);
  h->calls.push_back("go back " + std::to_string(id));
  h->windowWhenCalled = h->dialog->id() != 0;
}

void carryOn(void* data, unsigned int id) {
  Heard* h = static_cast<Heard*>(data);
  h->calls.push_back("continue " + std::to_string(id));
  h->windowWhenCalled = h->dialog->id() != 0;
}

class WarningDialog : public OffsetFixture {
protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the owner and the warning dialog
    // live wholly within its time.
    OffsetFixture::SetUp();
    owner = new FXDialogBox(&zorTestApp(), "owner");
    owner->create();
  }
  void TearDown() override {
    // The warning dialog goes before the owner it was built with. Tests that never made one pass a
    // null pointer here, for which delete does nothing.
    delete warning;
    delete owner;
    OffsetFixture::TearDown();
  }
  // The alias starts with the owner's class name, which is FXDialogBox here because the owner is a
  // plain dialog box.
  static std::string path(const char* name) { return std::string("FXDialogBoxedtG_WarningWithBackupDB/") + name; }

  FXDialogBox* owner = nullptr;
  edtG_WarningWithBackupDB* warning = nullptr;
};

TEST_F(WarningDialog, EachButtonHidesDestroysTheWindowThenCallsItsCallback) {
  Heard heard;
  warning = new edtG_WarningWithBackupDB(goBack, &heard, carryOn, &heard, owner);
  heard.dialog = warning;
  EXPECT_STREQ(warning->getTitle().text(), "QUELMA");

  const struct {
    const char* button;
    const char* call;
  } rows[] = {{"Go Back", "go back 59"}, {"Continue", "continue 63"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    heard.calls.clear();
    // Needed in each round, because the press in the round before destroyed the window. The same
    // dialog object serves both buttons.
    warning->create();
    warning->showMessage(atr_String::Format("%s", "Line one\nLine two"));
    settle();
    EXPECT_TRUE(warning->shown());
    EXPECT_EQ(widget<FXLabel>(path("Warning Label")), warning->getMessageLabel());
    EXPECT_STREQ(warning->getMessageLabel()->getText().text(), "Line one\nLine two");
    press(path(row.button));
    EXPECT_FALSE(warning->shown());
    EXPECT_EQ(warning->id(), 0u) << "the window is destroyed";
    EXPECT_EQ(heard.calls, std::vector<std::string>{row.call});
    EXPECT_FALSE(heard.windowWhenCalled) << "the window went before the callback";
  }
}

// Both callback pointers are null, so a button that called its callback without testing the
// pointer would crash here.
TEST_F(WarningDialog, WithoutCallbacksAButtonOnlyHidesTheDialog) {
  warning = new edtG_WarningWithBackupDB(nullptr, nullptr, nullptr, nullptr, owner);
  for (const char* button : {"Go Back", "Continue"}) {
    warning->create();
    warning->showMessage(atr_String::Format("%s", "Text"));
    settle();
    press(path(button));
    EXPECT_FALSE(warning->shown()) << button;
  }
}

TEST_F(WarningDialog, ANewTextAfterAPressNeedsCreateAndGivesTheSizeOfTheText) {
  warning = new edtG_WarningWithBackupDB(nullptr, nullptr, nullptr, nullptr, owner);
  warning->create();
  warning->showMessage(atr_String::Format("%s", "Short"));
  settle();
  // Taken before the press, while the dialog is laid out for its one short line. These are the
  // sizes the second text has to exceed.
  FXint shortWidth = warning->getWidth(), shortHeight = warning->getHeight();
  press(path("Continue"));
  warning->create();
  // The long first line has to widen the dialog, and five lines in place of one have to make it
  // higher. Sizes kept from the first show would fail both comparisons.
  warning->showMessage(atr_String::Format("%s", "A much longer first line of text than before\nand\na\nfew\nmore"));
  settle();
  EXPECT_TRUE(warning->shown());
  EXPECT_GT(warning->getWidth(), shortWidth);
  EXPECT_GT(warning->getHeight(), shortHeight);
  EXPECT_EQ(warning->getWidth(), warning->getDefaultWidth());
}

TEST_F(WarningDialog, TheSixLineWarningShowsWholeLeftJustifiedBesideTheWarningIcon) {
  warning = new edtG_WarningWithBackupDB(nullptr, nullptr, nullptr, nullptr, owner);
  warning->create();
  warning->showMessage(atr_String::Format("%s", edtG_OffsetChecks::SHARP_EDGES_TEXT));
  settle();
  FXLabel* text = warning->getMessageLabel();
  EXPECT_STREQ(text->getText().text(), edtG_OffsetChecks::SHARP_EDGES_TEXT);
  // Masking with both bits tells left apart from the other settings: right gives the other bit,
  // and centred text gives neither.
  EXPECT_EQ(text->getJustify() & (JUSTIFY_LEFT | JUSTIFY_RIGHT), FXuint(JUSTIFY_LEFT));
  EXPECT_GE(text->getHeight(), 6 * text->getFont()->getFontHeight()) << "every line has room";
  EXPECT_GE(text->getWidth(), text->getDefaultWidth());
  FXLabel* icon = nullptr;
  // Walks the direct children of the dialog, so the icon's label has to stand beside the text
  // label and not inside a nested frame.
  for (FXWindow* w = warning->getFirst(); w; w = w->getNext())
    if (FXLabel* l = dynamic_cast<FXLabel*>(w))
      if (l != text && l->getIcon()) icon = l;
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getIcon(), KUIMessageDialog::getWarningIcon());
  // In whole pixels this means that the icon's right edge is at most the text's left edge: with
  // the text at x = 50 the icon may end at 50, but not at 51.
  EXPECT_LT(icon->getX() + icon->getWidth(), text->getX() + 1) << "the icon stands left of the text";
}

// Both offset dialogs own a warning dialog with the same button names. The owner's class name in
// the prefix keeps their aliases apart.
TEST_F(WarningDialog, ItsAliasPrefixIsTheOwnersClassNameThenItsOwn) {
  warning = new edtG_WarningWithBackupDB(nullptr, nullptr, nullptr, nullptr, owner);
  EXPECT_NE(widget<FXButton>("FXDialogBoxedtG_WarningWithBackupDB/Go Back"), nullptr);
  EXPECT_NE(widget<FXButton>("FXDialogBoxedtG_WarningWithBackupDB/Continue"), nullptr);
  edtG_OffsetMeshDB* solid = openSolid();
  ASSERT_NE(solid, nullptr);
  // getShell climbs to the top-level window around the button, which proves that the alias leads
  // to this dialog's own warning and not to another one.
  EXPECT_EQ(widget<FXButton>("edtG_OffsetMeshDBedtG_WarningWithBackupDB/Go Back")->getShell(), solid->getWarningDialog());
  edtG_OffsetShellMeshDB* shell = nullptr;
  press(std::string(SOLID) + "Cancel");
  shell = openShell();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(widget<FXButton>("edtG_OffsetShellMeshDBedtG_WarningWithBackupDB/Continue")->getShell(),
            shell->getWarningDialog());
}

}  // namespace

namespace {

// Looks each class up by name in FOX's registry. The base compared is the direct one, so putting
// another class in between would fail the test.
TEST(OffsetClassRegistry, TheFormAndTheDialogsAreKnownByNameWithTheirBases) {
  struct Case {
    const char* name;
    const char* base;
  } cases[] = {
      {"edtG_OffsetMeshForm", "modG_QCStepForm"},
      {"edtG_OffsetMeshDB", "modG_QCDialog"},
      {"edtG_OffsetShellMeshDB", "modG_QCDialog"},
      {"edtG_WarningWithBackupDB", "KUIDialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FXMetaClass* meta = FXMetaClass::getMetaClassFromName(c.name);
    ASSERT_NE(meta, nullptr);
    ASSERT_NE(meta->getBaseClass(), nullptr);
    EXPECT_STREQ(meta->getBaseClass()->getClassName(), c.base);
  }
  // A FOX window made without arguments cannot be deleted by FOX; the form is no window.
  std::unique_ptr<FXObject> object(FXMetaClass::getMetaClassFromName("edtG_OffsetMeshForm")->makeInstance());
  // The registry hands back a plain FXObject, which the smart pointer owns; this cast gives a view
  // of it and must not be deleted.
  KUIForm* form = dynamic_cast<KUIForm*>(object.get());
  ASSERT_NE(form, nullptr);
  EXPECT_STREQ(form->getClassName(), "edtG_OffsetMeshForm");
  EXPECT_EQ(form->getOwner(), nullptr);
}

}  // namespace

namespace {

// The dialogs number their messages on from the QC dialog's range, 68 upward, and each widget
// that talks to the dialog sends its own identifier.
class OffsetDialogLayout : public OffsetFixture {
protected:
  struct Row {
    const char* alias;
    FXuint selector;
  };
  // Finds each widget by prefix and alias. A missing widget ends this function at once and skips
  // its remaining rows, but the calling test goes on.
  static void expectSelectors(const char* prefix, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.alias);
      FXWindow* w = KUIAliasMap::instance()->resolve(std::string(prefix) + row.alias);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->getSelector(), row.selector);
    }
  }
  // The box is reached as the parent of the "Brown" button. The lookup is not checked for null, so
  // the dialog has to be open before this is called.
  static FXWindow* directionBoxOf(const char* prefix) {
    return KUIAliasMap::instance()->resolve(std::string(prefix) + "Brown")->getParent();
  }
};

TEST_F(OffsetDialogLayout, TheSolidDialogUses68To74) {
  edtG_OffsetMeshDB* dialog = openSolid();
  ASSERT_NE(dialog, nullptr);
  // For the direction the message is set on the box around the radio buttons, so selector and
  // target are checked there and not on each button.
  EXPECT_EQ(directionBoxOf(SOLID)->getSelector(), 68u);
  EXPECT_EQ(directionBoxOf(SOLID)->getTarget(), dialog);
  expectSelectors(SOLID, {{"Specify initial offset", 69},
                          {"Total thickness", 70},
                          {"Create set btn", 71},
                          {"Create layer set btn", 72},
                          {"Create surfs btn", 73},
                          {"Share nodes", 74}});
  // The field's built-in check button keeps a selector of its own. It has to match the field's, so
  // that ticking it reaches the same handler number.
  EXPECT_EQ(field(std::string(SOLID) + "Specify initial offset")->getCheckButtonSelector(), 69u);
}

// The number of layers takes 71 here, which moves the two set buttons up by one against the solid
// dialog: 72 and 73 in place of 71 and 72. A selector therefore has a meaning only together with
// its dialog.
TEST_F(OffsetDialogLayout, TheShellDialogUses68To73) {
  edtG_OffsetShellMeshDB* dialog = openShell();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(directionBoxOf(SHELL)->getSelector(), 68u);
  EXPECT_EQ(directionBoxOf(SHELL)->getTarget(), dialog);
  expectSelectors(SHELL, {{"Specify initial offset", 69},
                          {"Total thickness", 70},
                          {"Number of layers", 71},
                          {"Create set btn", 72},
                          {"Create layer set btn", 73}});
  EXPECT_EQ(field(std::string(SHELL) + "Specify initial offset")->getCheckButtonSelector(), 69u);
}

// Both direction rows: the swatches are empty framed labels sized by the widths of five and
// three blanks in the normal font, sandy brown and purple, after the first two buttons.
TEST_F(OffsetDialogLayout, TheDirectionRowsSwatchesTakeTheirSizeFromBlanks) {
  FXFont* font = zorTestApp().getNormalFont();
  const FXint w5 = font->getTextWidth("     ", 5), w3 = font->getTextWidth("   ", 3);
  // If the font measured blanks as zero, the padding checks below would also pass for swatches
  // without any size.
  ASSERT_GT(w3, 0);
  for (const char* prefix : {SOLID, SHELL}) {
    SCOPED_TRACE(prefix);
    // The two branches return different pointer types, so one is cast to the common base to give
    // the expression a single type.
    KUIDialog* dialog = std::string(prefix) == SOLID ? static_cast<KUIDialog*>(openSolid()) : openShell();
    ASSERT_NE(dialog, nullptr);
    std::vector<FXWindow*> row;
    for (FXWindow* w = directionBoxOf(prefix)->getFirst(); w; w = w->getNext()) row.push_back(w);
    // The row alternates button, swatch, button, swatch, button. The swatches are therefore at 1 +
    // 2 * i, which is 1 and 3.
    ASSERT_EQ(row.size(), 5u);
    const std::string path(prefix);
    EXPECT_EQ(row[0], KUIAliasMap::instance()->resolve(path + "Brown"));
    EXPECT_EQ(row[2], KUIAliasMap::instance()->resolve(path + "Green"));
    EXPECT_EQ(row[4], KUIAliasMap::instance()->resolve(path + "Both"));
    const char* colours[] = {"SandyBrown", "Purple"};
    for (int i = 0; i < 2; ++i) {
      FXLabel* swatch = dynamic_cast<FXLabel*>(row[1 + 2 * i]);
      ASSERT_NE(swatch, nullptr);
      // A FOX radio button is itself a label, so the cast to FXLabel above would accept one. This
      // check rules that out.
      EXPECT_EQ(dynamic_cast<FXRadioButton*>(row[1 + 2 * i]), nullptr);
      EXPECT_TRUE(swatch->getText().empty());
      EXPECT_EQ(swatch->getIcon(), nullptr);
      EXPECT_EQ(swatch->getFrameStyle(), FXuint(FRAME_LINE));
      EXPECT_EQ(swatch->getBackColor(), fxcolorfromname(colours[i]));
      EXPECT_EQ(swatch->getPadLeft(), w5);
      EXPECT_EQ(swatch->getPadRight(), w5);
      EXPECT_EQ(swatch->getPadTop(), w3);
      EXPECT_EQ(swatch->getPadBottom(), w3);
    }
    // The first button has nothing to its left and keeps a small pad. The other two each follow a
    // swatch and take the width of five blanks as the gap.
    EXPECT_EQ(dynamic_cast<FXRadioButton*>(row[0])->getPadLeft(), 2);
    EXPECT_EQ(dynamic_cast<FXRadioButton*>(row[2])->getPadLeft(), w5);
    EXPECT_EQ(dynamic_cast<FXRadioButton*>(row[4])->getPadLeft(), w5);
    // Ends the solid run before the next round opens the shell dialog.
    press(path + "Cancel");
  }
}

}  // namespace
