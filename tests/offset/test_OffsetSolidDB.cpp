// The solid layers dialog through its widgets, reached by their alias names as a user or a
// recorded script reaches them.
#include "OffsetSteps.h"

#include "offset/edtG_OffsetChecks.h"
#include "toolkit/KUIRadioBox.h"

namespace {

// Drives the solid layers dialog through its aliased widgets and checks defaults, enabling rules,
// refusals, the two warnings and the values sent. OK passes through stages: name errors, value
// errors, a note on zero thickness, a warning on sharp edges, and at last the commit. Both
// warnings use the same kind of window, where Go Back returns to the dialog and Continue moves on
// to the next stage. Tests read the outcome from the recorded kernel events, the messages and the
// mode stack, and clear these when they run the dialog again.
const char* const OK = "OK";

class OffsetSolid : public OffsetDialogFixture {
protected:
  static std::string at(const char* alias) { return std::string(SOLID) + alias; }
  void pressOK() { press(at(OK)); }
  // Fetched through the form on every call, because each showing may come in a new window and an
  // old pointer would then be stale.
  edtG_WarningWithBackupDB* warning() const { return form->getSolidDialog()->getWarningDialog(); }
  // Returns a copy of the text, which stays valid after the warning window is gone.
  std::string warningText() const { return warning()->getMessageLabel()->getText().text(); }
};

TEST_F(OffsetSolid, OpensWithItsDefaults) {
  edtG_OffsetMeshDB* dialog = openSolid();
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->getTitle().text(), "Offset Mesh - Solid Layers");
  EXPECT_NE(widget<FXHorizontalFrame>(at("Offset Direction")), nullptr);
  EXPECT_TRUE(widget<FXRadioButton>(at("Brown"))->getCheck());
  EXPECT_STREQ(field(at("Total thickness"))->getLabelText().text(), "Total thickness:");
  // The thickness starts empty and has no default, so a commit needs at least this one entry.
  EXPECT_EQ(entries(SOLID), (std::vector<std::string>{"", "1", "", "OffsetElements-1"}));
  EXPECT_TRUE(field(at("Total thickness"))->isEnabled());
  EXPECT_TRUE(field(at("Number of layers"))->isEnabled());
  // Unlike in the shell dialog, the initial offset starts unticked, so its empty field does not
  // stop OK.
  EXPECT_FALSE(field(at("Specify initial offset"))->getCheck());
  EXPECT_TRUE(field(at("Specify initial offset"))->isEnabled());
  EXPECT_FALSE(field(at("Setname text"))->isEnabled());
  EXPECT_STREQ(field(at("Setname text"))->getLabelText().text(), "Set/surface name or prefix:");
  EXPECT_FALSE(check(at("Create layer set btn"))->isEnabled());
  // The surfaces can be asked for without a set, so this button is enabled from the start while
  // the layer-set button waits for the set.
  EXPECT_TRUE(check(at("Create surfs btn"))->isEnabled());
  EXPECT_TRUE(check(at("Delete base shell elements"))->isEnabled());
  for (const char* alias : {"Share nodes", "Delete base shell elements", "Constant thickness around corners",
                            "Create set btn", "Create layer set btn", "Create surfs btn"})
    EXPECT_FALSE(check(at(alias))->getCheck()) << alias;
}

TEST_F(OffsetSolid, CommitsTheThirteenValuesOfEachWidgetState) {
  // The thickness accepts an expression, so "2*3+1" is sent as 7. Without a direction the shared
  // nodes are sent as 1 although no step ticks them, because they start ticked in that case.
  // Unticking the set leaves the layer-set button ticked but disabled, and with surfaces asked for
  // it still counts: the last values are 0, 1, 1 and the name.
  const std::vector<OffsetStateRow> rows = {
      {"defaults and a thickness", false, {typed("Total thickness", "2")}, "(0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')"},
      {"an expression for the thickness", false, {typed("Total thickness", "2*3+1")},
       "(0, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')"},
      {"second side, layers, initial offset, constant thickness, delete base",
       false,
       {chosen("Green"), typed("Total thickness", "1.5"), typed("Number of layers", "3"),
        ticked("Specify initial offset"), typed("Specify initial offset", "-0.25"),
        ticked("Constant thickness around corners"), ticked("Delete base shell elements")},
       "(1, 1.5, 3, 1, -0.25, 1, 0, 1, 0, 0, 0, 0, '')"},
      {"shared nodes", false, {typed("Total thickness", "2"), ticked("Share nodes")},
       "(0, 2, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, '')"},
      {"Both: the initial offset and the shared nodes count no more",
       false,
       {typed("Total thickness", "2"), ticked("Share nodes"), ticked("Specify initial offset"),
        typed("Specify initial offset", "0"), chosen("Both")},
       "(2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')"},
      {"no direction: -1, the nodes shared", true, {typed("Total thickness", "2")},
       "(-1, 2, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, '')"},
      {"one set", false, {typed("Total thickness", "2"), ticked("Create set btn")},
       "(0, 2, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 'OffsetElements-1')"},
      {"a set per layer", false,
       {typed("Total thickness", "2"), typed("Number of layers", "2"), ticked("Create set btn"),
        ticked("Create layer set btn")},
       "(0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'OffsetElements-1')"},
      {"the disabled layer-set button still counts, with the surfaces",
       false,
       {typed("Total thickness", "2"), ticked("Create set btn"), ticked("Create layer set btn"),
        unticked("Create set btn"), ticked("Create surfs btn")},
       "(0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 'OffsetElements-1')"},
      {"surfaces under a typed name", false,
       {typed("Total thickness", "2"), ticked("Create surfs btn"), typed("Setname text", "Skin")},
       "(0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'Skin')"},
      {"a name of format characters goes as it stands", false,
       {typed("Total thickness", "2"), ticked("Create set btn"), typed("Setname text", "%s%n")},
       "(0, 2, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, '%s%n')"},
  };
  expectCommits(SOLID, rows);
}

TEST_F(OffsetSolid, EveryNameAndValueErrorInItsOrderKeepsTheDialogOpenAndSendsNothing) {
  // Each entry makes a name taken by another route: "Skin" through its first layer's set, "Hull"
  // through its top surface, and "%s%n" as a bare surface name.
  sets().Append("Skin-Layer-1");
  surfaces().Append("Hull-TopSurf");
  surfaces().Append("%s%n");
  // A name of 10000 characters must come back whole in the message, which a buffer of fixed size
  // would cut short.
  std::string longName(10000, 'n');
  sets().Append(longName);
  // Values are checked in the order thickness, layers, initial offset: a thickness of -3 with no
  // layers reports the thickness. 1e400 is beyond the range of a double, and 99999999999 beyond
  // that of a 32-bit integer, and both count as invalid entries. The initial offset takes plain
  // numbers only, so "1+1" is refused there while the thickness would accept it. A ticked offset
  // left empty is refused even when Both has disabled its field.
  const std::vector<OffsetMessageRow> rows = {
      {{ticked("Create set btn"), typed("Setname text", "")}, "A set name must be entered."},
      {{ticked("Create set btn"), ticked("Create layer set btn"), typed("Setname text", "")},
       "A set name prefix must be entered."},
      {{ticked("Create surfs btn"), typed("Setname text", "")}, "A set name must be entered."},
      // The layer-set button left checked while disabled still asks for a prefix.
      {{ticked("Create set btn"), ticked("Create layer set btn"), unticked("Create set btn"), ticked("Create surfs btn"),
        typed("Setname text", "")},
       "A set name prefix must be entered."},
      {{ticked("Create set btn"), typed("Setname text", "Skin")},
       "\"Skin\" already exists as a set/surface name or name prefix."},
      {{ticked("Create surfs btn"), typed("Setname text", "Hull")},
       "\"Hull\" already exists as a set/surface name or name prefix."},
      {{ticked("Create set btn"), typed("Setname text", "%s%n")},
       "\"%s%n\" already exists as a set/surface name or name prefix."},
      {{ticked("Create set btn"), typed("Setname text", longName)},
       "\"" + longName + "\" already exists as a set/surface name or name prefix."},
      {{typed("Total thickness", "abc")}, "The total thickness entry is invalid."},
      {{typed("Total thickness", "1e400")}, "The total thickness entry is invalid."},
      {{typed("Total thickness", std::string(10000, '9'))}, "The total thickness entry is invalid."},
      {{typed("Total thickness", "")}, "The total thickness must be specified."},
      {{typed("Total thickness", "-1")}, "The total thickness cannot be negative."},
      {{typed("Total thickness", "-3"), typed("Number of layers", "")}, "The total thickness cannot be negative."},
      {{typed("Total thickness", "1"), typed("Number of layers", "")}, "The number of layers must be specified."},
      {{typed("Total thickness", "1"), typed("Number of layers", "0")},
       "The number of layers must be greater than zero."},
      {{typed("Total thickness", "1"), typed("Number of layers", "-2")},
       "The number of layers must be greater than zero."},
      {{typed("Total thickness", "1"), typed("Number of layers", "2.5")}, "The number of layers entry is invalid."},
      {{typed("Total thickness", "1"), typed("Number of layers", "abc")}, "The number of layers entry is invalid."},
      {{typed("Total thickness", "1"), typed("Number of layers", "99999999999")},
       "The number of layers entry is invalid."},
      {{typed("Total thickness", "1"), ticked("Specify initial offset")}, "The initial offset must be specified."},
      {{typed("Total thickness", "1"), ticked("Specify initial offset"), typed("Specify initial offset", "abc")},
       "The initial offset entry is invalid."},
      {{typed("Total thickness", "1"), ticked("Specify initial offset"), typed("Specify initial offset", "1+1")},
       "The initial offset entry is invalid."},
      {{typed("Total thickness", "1"), ticked("Specify initial offset"), chosen("Both")},
       "The initial offset must be specified."},
      // Name errors come before value errors.
      {{ticked("Create set btn"), typed("Setname text", ""), typed("Total thickness", "")},
       "A set name must be entered."},
  };
  expectRefusals(SOLID, rows);
}

TEST_F(OffsetSolid, AZeroThicknessShowsItsNoteUntilContinued) {
  edtG_OffsetMeshDB* dialog = openSolid();
  type(at("Total thickness"), "0");
  pressOK();
  EXPECT_TRUE(warning()->shown());
  EXPECT_EQ(warningText(), std::string(edtG_OffsetChecks::ZERO_THICKNESS_TEXT));
  // The note comes before anything is sent, so the kernel has seen no reply yet.
  EXPECT_TRUE(replies().empty());

  press("edtG_OffsetMeshDBedtG_WarningWithBackupDB/Go Back");
  EXPECT_FALSE(warning()->shown());
  EXPECT_TRUE(dialog->shown());
  // Going back leaves the typed value in place for the user to change.
  EXPECT_EQ(field(at("Total thickness"))->getText(), "0");
  // The note was not accepted by Go Back, so an unchanged thickness has to bring it up again.
  pressOK();
  EXPECT_TRUE(warning()->shown()) << "the note comes again after Go Back, in a new window";
  EXPECT_TRUE(replies().empty());

  press("edtG_OffsetMeshDBedtG_WarningWithBackupDB/Continue");
  // Continue sends the thickness of 0 as it is. The model has no sharp edges here, so no second
  // warning follows.
  EXPECT_EQ(replies(), std::vector<std::string>{commit("(0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')")});
  EXPECT_FALSE(dialog->shown());
  EXPECT_TRUE(messages.empty());
}

TEST_F(OffsetSolid, NoZeroThicknessNoteWithTheSurfacesOrWithoutTheirOption) {
  openSolid();
  type(at("Total thickness"), "0");
  // With surfaces asked for, a thickness of 0 is committed at once, without the note.
  tick(at("Create surfs btn"), true);
  pressOK();
  EXPECT_FALSE(warning()->shown());
  EXPECT_EQ(replies(), std::vector<std::string>{commit("(0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'OffsetElements-1')")});
  // Keeps the first commit out of the comparison for the second opening.
  kernel.events.clear();

  openSolid(true);  // no direction: the surfaces option is disabled
  type(at("Total thickness"), "0");
  pressOK();
  EXPECT_FALSE(warning()->shown());
  // The note is also left out when the surfaces option is disabled. The reply carries -1 for the
  // direction and 1 for the shared nodes, which are ticked in this state.
  EXPECT_EQ(replies(), std::vector<std::string>{commit("(-1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, '')")});
}

TEST_F(OffsetSolid, SharpEdgesAreHighlightedAndWarnedOfUnlessTheConstantThicknessIsChosen) {
  edtG_OffsetMeshDB* dialog = openSolid(false, true);
  type(at("Total thickness"), "2");
  pressOK();
  // The request goes out with the warning, while the values wait for Continue.
  EXPECT_EQ(replies(), std::vector<std::string>{sharpEdgeRequest()});
  EXPECT_TRUE(warning()->shown());
  EXPECT_EQ(warningText(), std::string(edtG_OffsetChecks::SHARP_EDGES_TEXT));
  EXPECT_TRUE(dialog->shown());

  press("edtG_OffsetMeshDBedtG_WarningWithBackupDB/Go Back");
  // Constant thickness removes the reason for the warning, so the next OK should commit directly.
  tick(at("Constant thickness around corners"), true);
  // Forgets the first request. The comparison below then also proves that no second one is sent.
  kernel.events.clear();
  pressOK();
  EXPECT_FALSE(warning()->shown());
  EXPECT_EQ(replies(), std::vector<std::string>{commit("(0, 2, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, '')")});
}

TEST_F(OffsetSolid, ContinueCancelsTheModesAboveTheProcedureThenCommits) {
  edtG_OffsetMeshDB* dialog = openSolid(false, true);
  // Two modes are stacked above the procedure to show that cancelling goes on until the procedure
  // is on top, not just once.
  mmgG_ModeStack::Instance().Push("pickMode");
  mmgG_ModeStack::Instance().Push("viewMode");
  type(at("Total thickness"), "2");
  pressOK();
  kernel.events.clear();
  press("edtG_OffsetMeshDBedtG_WarningWithBackupDB/Continue");
  // Cancelling runs from the top down: viewMode was pushed last and goes first, then pickMode, and
  // the commit follows.
  EXPECT_EQ(kernel.events, (std::vector<std::string>{"cancel viewMode", "cancel pickMode",
                                                      commit("(0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')")}));
  EXPECT_EQ(mmgG_ModeStack::Instance().TopModeName(), cow_String("edtK_OffsetSolidMesh"));
  EXPECT_FALSE(dialog->shown());
}

// Continue cancels modes until the procedure's own is on top, which could run forever if that
// never happens. The two rows cover both cases: the procedure is not on the stack, or the top mode
// will not go. The values are sent in either case.
TEST_F(OffsetSolid, TheCancelLoopEndsWhenTheProcedureIsGoneOrAModeRefuses) {
  struct Row {
    const char* what;
    bool procedureOnStack;
    bool refusing;
    std::vector<std::string> events;
  } rows[] = {
      {"no such mode: nothing is cancelled", false, false, {commit("(0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')")}},
      {"a mode that refuses ends the loop", true, true, {commit("(0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    openSolid(false, true);
    mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
    // Takes the procedure's mode away after opening, so the mode pushed next has nothing of the
    // procedure below it.
    if (!row.procedureOnStack) stack.Clear();
    int refusals = 0;
    // Returning false is how a mode refuses to be cancelled. The comma expression counts the call
    // first and then yields that false.
    if (row.refusing) stack.Push("stubbornMode", [&refusals]() { return ++refusals, false; });
    else stack.Push("otherMode");
    type(at("Total thickness"), "2");
    pressOK();
    kernel.events.clear();
    press("edtG_OffsetMeshDBedtG_WarningWithBackupDB/Continue");
    // Neither row lists a cancel event: in one nothing is asked to go, and in the other the mode
    // refuses.
    EXPECT_EQ(kernel.events, row.events);
    // Exactly one call shows that the loop gives up at the first refusal and does not ask again.
    EXPECT_EQ(refusals, row.refusing ? 1 : 0) << "the refusing mode is asked once";
    EXPECT_EQ(stack.TopModeName(), cow_String(row.refusing ? "stubbornMode" : "otherMode"));
    // The pushed function refers to the local counter, so the stack is emptied before the counter
    // goes out of scope at the end of the round.
    stack.Clear();
    kernel.events.clear();
  }
}

TEST_F(OffsetSolid, ContinueOnTheZeroNoteShowsTheSharpEdgeWarningWhenItApplies) {
  openSolid(false, true);
  // A value this small meets both conditions at once: it is close enough to 0 for the note and
  // still above 0 for the sharp edge warning.
  type(at("Total thickness"), "5e-6");  // below the zero-thickness limit, above 0
  pressOK();
  EXPECT_EQ(warningText(), std::string(edtG_OffsetChecks::ZERO_THICKNESS_TEXT));
  // The sharp edges are not even asked for while the note is open.
  EXPECT_TRUE(replies().empty());
  // Accepting the note accepts only the note. The checks go on and stop again at the sharp edges.
  press("edtG_OffsetMeshDBedtG_WarningWithBackupDB/Continue");
  EXPECT_TRUE(warning()->shown()) << "shown again at once, in a new window";
  EXPECT_EQ(warningText(), std::string(edtG_OffsetChecks::SHARP_EDGES_TEXT));
  EXPECT_EQ(replies(), std::vector<std::string>{sharpEdgeRequest()});
  // With both warnings accepted nothing is left to ask, and the thickness goes out as 5e-06, not
  // rounded to 0.
  press("edtG_OffsetMeshDBedtG_WarningWithBackupDB/Continue");
  EXPECT_EQ(replies(), (std::vector<std::string>{sharpEdgeRequest(),
                                                 commit("(0, 5e-06, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')")}));
}

TEST_F(OffsetSolid, AResetClearsTheAcceptanceAndCancelHidesTheWarning) {
  openSolid(false, true);
  type(at("Total thickness"), "2");
  pressOK();
  press("edtG_OffsetMeshDBedtG_WarningWithBackupDB/Continue");
  // The request and the commit are both recorded, so the warning was accepted before the dialog is
  // opened again.
  ASSERT_EQ(replies().size(), 2u);
  kernel.events.clear();

  edtG_OffsetMeshDB* dialog = openSolid(false, true);
  type(at("Total thickness"), "2");
  pressOK();
  EXPECT_TRUE(warning()->shown()) << "a new run warns again";
  press(at("Cancel"));
  EXPECT_FALSE(warning()->shown());
  EXPECT_FALSE(dialog->shown());
  // One request and one cancelled mode, with no commit: the acceptance of the first run did not
  // let the second one through.
  EXPECT_EQ(kernel.events, (std::vector<std::string>{sharpEdgeRequest(), "cancel edtK_OffsetSolidMesh"}));
}

TEST_F(OffsetSolid, BothDisablesTheInitialOffsetAndTheSharedNodesAnotherSideEnablesThem) {
  openSolid();
  tick(at("Specify initial offset"), true);
  // An offset of 3 disables the shared nodes by itself, before Both comes into it.
  type(at("Specify initial offset"), "3");
  EXPECT_FALSE(check(at("Share nodes"))->isEnabled());
  choose(at("Both"));
  EXPECT_FALSE(field(at("Specify initial offset"))->isEnabled());
  EXPECT_FALSE(check(at("Share nodes"))->isEnabled());
  // Leaving Both enables the shared nodes without looking at the offset, which still holds 3.
  choose(at("Green"));
  EXPECT_TRUE(field(at("Specify initial offset"))->isEnabled());
  EXPECT_TRUE(check(at("Share nodes"))->isEnabled()) << "whatever the initial offset holds";
}

// The limit of 1e-8 is included and applies to both signs: 1e-8 and -1e-8 count as 0, while 2e-8
// does not. Text that is not a number, or no text, counts as no offset and enables the button, as
// the "abc" row shows right after -0.5 had disabled it.
TEST_F(OffsetSolid, ANonZeroInitialOffsetDisablesTheSharedNodes) {
  const struct {
    const char* offset;
    bool shareEnabled;
  } rows[] = {{"0", true},    {"1e-9", true},  {"-1e-8", true}, {"1e-8", true}, {"2e-8", false},
              {"-0.5", false}, {"abc", true},  {"", true},      {"4", false}};
  openSolid();
  tick(at("Specify initial offset"), true);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.offset);
    type(at("Specify initial offset"), row.offset);
    EXPECT_EQ(check(at("Share nodes"))->isEnabled(), row.shareEnabled);
  }
  // The last row leaves an offset of 4 and a disabled button, so clearing the box has a visible
  // effect to check.
  tick(at("Specify initial offset"), false);
  EXPECT_TRUE(check(at("Share nodes"))->isEnabled()) << "the check button off";
}

TEST_F(OffsetSolid, WithoutADirectionOnlyTheFirstSwatchShowsAndTheSharedNodesKeepTheSurfacesOff) {
  openSolid(true);
  for (const char* alias : {"Brown", "Green", "Both"}) EXPECT_FALSE(widget<FXRadioButton>(at(alias))->shown()) << alias;
  // The box is reached as the parent of a radio button, which works although that button is
  // hidden. The check below ends the test if the parent is of another kind, before the box is
  // used.
  KUIRadioBox* box = dynamic_cast<KUIRadioBox*>(widget<FXRadioButton>(at("Brown"))->getParent());
  ASSERT_NE(box, nullptr);
  int swatchesShown = 0;
  FXColor shownColour = 0;
  // The colour swatches are plain labels inside the box. FXRadioButton is derived from FXLabel, so
  // the radio buttons have to be excluded by name or they would be taken for swatches.
  for (FXWindow* w = box->getFirst(); w; w = w->getNext())
    if (dynamic_cast<FXLabel*>(w) && !dynamic_cast<FXRadioButton*>(w) && w->shown()) {
      ++swatchesShown;
      shownColour = w->getBackColor();
    }
  // Requiring a count of one also ensures that the colour compared next belongs to a swatch that
  // was really found.
  EXPECT_EQ(swatchesShown, 1);
  EXPECT_EQ(shownColour, fxcolorfromname("SandyBrown"));
  EXPECT_FALSE(check(at("Delete base shell elements"))->isEnabled());
  // Without a direction the dialog opens with the shared nodes ticked, and that tick is what
  // disables the surfaces option.
  EXPECT_TRUE(check(at("Share nodes"))->getCheck());
  EXPECT_FALSE(check(at("Create surfs btn"))->isEnabled());
  // The option follows the tick both ways within the same opening, so it is not fixed when the
  // dialog opens.
  tick(at("Share nodes"), false);
  EXPECT_TRUE(check(at("Create surfs btn"))->isEnabled());
  tick(at("Share nodes"), true);
  EXPECT_FALSE(check(at("Create surfs btn"))->isEnabled());
  EXPECT_FALSE(field(at("Setname text"))->isEnabled());
}

TEST_F(OffsetSolid, TheSetOptionsEnableTheNameField) {
  openSolid();
  tick(at("Create set btn"), true);
  EXPECT_TRUE(check(at("Create layer set btn"))->isEnabled());
  EXPECT_TRUE(field(at("Setname text"))->isEnabled());
  // Set and surfaces are both on from here, so they can be switched off one at a time to show that
  // either alone keeps the name field enabled.
  tick(at("Create surfs btn"), true);
  tick(at("Create set btn"), false);
  EXPECT_FALSE(check(at("Create layer set btn"))->isEnabled());
  EXPECT_TRUE(field(at("Setname text"))->isEnabled()) << "the surfaces still need it";
  // With the last reason for a name gone, the field is disabled.
  tick(at("Create surfs btn"), false);
  EXPECT_FALSE(field(at("Setname text"))->isEnabled());
}

}  // namespace
