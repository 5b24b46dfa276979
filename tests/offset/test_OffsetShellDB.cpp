// The shell layers dialog through its widgets, reached by their alias names.
#include "OffsetSteps.h"

#include "offset/edtG_OffsetChecks.h"

namespace {

// Drives the shell layers dialog the way a user would, by typing, ticking and pressing widgets
// found by alias, then checks the widget states, the messages and what reaches the kernel. Tests
// open the dialog first, change its fields, press OK and read the recorded events or replies.
// Where sharp edges are reported, a warning stands between OK and the commit, and its Go Back and
// Continue buttons decide what follows. The events and the mode stack outlive a single opening, so
// tests that run the dialog more than once clear them in between.
class OffsetShell : public OffsetDialogFixture {
protected:
  // The alias is appended directly, with no separator added here.
  static std::string at(const char* alias) { return std::string(SHELL) + alias; }
  void pressOK() { press(at("OK")); }
  // Asked of the form at each use, not kept in a variable, because the warning may be replaced
  // between two showings.
  edtG_WarningWithBackupDB* warning() const { return form->getShellDialog()->getWarningDialog(); }
  // These paths are complete and go to press() as they are. Passing them through at() would put
  // the dialog's prefix in front a second time.
  static constexpr const char* GO_BACK = "edtG_OffsetShellMeshDBedtG_WarningWithBackupDB/Go Back";
  static constexpr const char* CONTINUE = "edtG_OffsetShellMeshDBedtG_WarningWithBackupDB/Continue";
};

TEST_F(OffsetShell, OpensWithItsDefaults) {
  edtG_OffsetShellMeshDB* dialog = openShell();
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->getTitle().text(), "Offset Mesh - Shell Layers");
  EXPECT_STREQ(field(at("Total thickness"))->getLabelText().text(), "Distance between layers:");
  // The four entries are the distance, the number of layers, the initial offset and the set name.
  EXPECT_EQ(entries(SHELL), (std::vector<std::string>{"", "1", "", "OffsetElements-1"}));
  // With one layer there is no gap between layers, so the distance starts disabled.
  EXPECT_FALSE(field(at("Total thickness"))->isEnabled());
  // The initial offset starts ticked but empty, so pressing OK on the untouched dialog is refused
  // until a value is typed or the box is cleared.
  EXPECT_TRUE(field(at("Specify initial offset"))->getCheck());
  EXPECT_FALSE(field(at("Setname text"))->isEnabled());
  EXPECT_STREQ(field(at("Setname text"))->getLabelText().text(), "Set name:");
  EXPECT_FALSE(check(at("Create layer set btn"))->isEnabled());
  for (const char* alias : {"Share nodes", "Delete base shell elements", "Constant thickness around corners",
                            "Create set btn", "Create layer set btn"})
    EXPECT_FALSE(check(at(alias))->getCheck()) << alias;
  // A null result means that no check button answers to this alias, unlike in the solid dialog.
  EXPECT_EQ(widget<FXCheckButton>(at("Create surfs btn")), nullptr) << "no surfaces option";
}

TEST_F(OffsetShell, CommitsTheThirteenValuesOfEachWidgetState) {
  // Each row holds a title, whether the dialog opens without a direction, the steps, and the
  // thirteen values as text. Steps run in order, and that order matters: a distance of 2 typed
  // while there are three layers is sent as 0 once the layers go back to 1 and the field is
  // disabled.
  const std::vector<OffsetStateRow> rows = {
      {"one layer at the initial offset", false, {typed("Specify initial offset", "0.5")},
       "(0, 0, 1, 1, 0.5, 0, 0, 0, 0, 0, 0, 0, '')"},
      {"layers with a distance, no initial offset",
       false,
       {typed("Number of layers", "3"), typed("Total thickness", "1.5"), unticked("Specify initial offset")},
       "(0, 1.5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')"},
      {"the distance as an expression", false,
       {typed("Number of layers", "2"), typed("Total thickness", "3/4"), unticked("Specify initial offset")},
       "(0, 0.75, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')"},
      {"the distance sent as 0.0 once its field is disabled again",
       false,
       {typed("Number of layers", "3"), typed("Total thickness", "2"), typed("Number of layers", "1"),
        typed("Specify initial offset", "0")},
       "(0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, '')"},
      {"Both: the initial offset and the shared nodes are sent as 0",
       false,
       {ticked("Share nodes"), typed("Number of layers", "2"), typed("Total thickness", "1"),
        typed("Specify initial offset", "0.5"), chosen("Both")},
       "(2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')"},
      {"second side, shared nodes, delete base, constant thickness",
       false,
       {chosen("Green"), unticked("Specify initial offset"), ticked("Share nodes"), ticked("Delete base shell elements"),
        ticked("Constant thickness around corners")},
       "(1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, '')"},
      {"no direction", true, {unticked("Specify initial offset")}, "(-1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')"},
      {"one set", false, {unticked("Specify initial offset"), ticked("Create set btn")},
       "(0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 'OffsetElements-1')"},
      {"a set per layer", false,
       {unticked("Specify initial offset"), ticked("Create set btn"), ticked("Create layer set btn"),
        typed("Setname text", "Ply")},
       "(0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'Ply')"},
      {"the layer-set button without the set counts for nothing", false,
       {unticked("Specify initial offset"), ticked("Create set btn"), ticked("Create layer set btn"),
        unticked("Create set btn")},
       "(0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')"},
  };
  expectCommits(SHELL, rows);
}

TEST_F(OffsetShell, EveryNameAndValueErrorInItsOrderKeepsTheDialogOpenAndSendsNothing) {
  // "Ply" itself is in no list. It is taken because its first layer's set exists, while "Wrap" is
  // taken as a bare surface name.
  sets().Append("Ply-Layer-1");
  surfaces().Append("Wrap");
  // Some rows contain two errors to fix which one is reported: an empty name wins over an empty
  // number of layers. Two layers at distance 0 get as far as the missing initial offset, which
  // shows that 0 passes the distance check. Choosing Both disables the offset field, but its
  // ticked and empty state is still refused.
  const std::vector<OffsetMessageRow> rows = {
      {{ticked("Create set btn"), typed("Setname text", ""), typed("Number of layers", "")},
       "A set name must be entered."},
      {{ticked("Create set btn"), ticked("Create layer set btn"), typed("Setname text", "")},
       "A set name prefix must be entered."},
      {{ticked("Create set btn"), typed("Setname text", "Ply")},
       "\"Ply\" already exists as a set name or set name prefix."},
      {{ticked("Create set btn"), typed("Setname text", "Wrap")},
       "\"Wrap\" already exists as a set name or set name prefix."},
      {{typed("Number of layers", "")}, "The number of layers must be specified."},
      {{typed("Number of layers", "abc")}, "The number of layers entry is invalid."},
      {{typed("Number of layers", "2.5")}, "The number of layers entry is invalid."},
      {{typed("Number of layers", "1e400")}, "The number of layers entry is invalid."},
      {{typed("Number of layers", "0")}, "The number of layers must be greater than zero."},
      {{typed("Number of layers", "-3")}, "The number of layers must be greater than zero."},
      {{typed("Number of layers", "2"), typed("Total thickness", "abc")},
       "The distance between layers entry is invalid."},
      {{typed("Number of layers", "2"), typed("Total thickness", "1e400")},
       "The distance between layers entry is invalid."},
      {{typed("Number of layers", "2")}, "The distance between layers must be specified."},
      {{typed("Number of layers", "2"), typed("Total thickness", "-3")},
       "The distance between layers cannot be negative."},
      {{typed("Number of layers", "2"), typed("Total thickness", "0")}, "The initial offset must be specified."},
      {{typed("Specify initial offset", "abc")}, "The initial offset entry is invalid."},
      {{typed("Specify initial offset", "")}, "The initial offset must be specified."},
      {{chosen("Both")}, "The initial offset must be specified."},
  };
  expectRefusals(SHELL, rows);
}

TEST_F(OffsetShell, OneLayerNeedsNoDistanceAndADistanceOfZeroIsAccepted) {
  openShell();
  type(at("Number of layers"), "1");
  type(at("Specify initial offset"), "0");
  pressOK();
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(replies().size(), 1u);
  // The first commit is dropped here, so the last comparison sees the second one alone.
  kernel.events.clear();
  openShell();
  type(at("Number of layers"), "4");
  type(at("Total thickness"), "0");
  type(at("Specify initial offset"), "0");
  pressOK();
  EXPECT_EQ(replies(), std::vector<std::string>{commit("(0, 0, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, '')")});
}

TEST_F(OffsetShell, TheNumberOfLayersEnablesTheDistance) {
  const struct {
    const char* layers;
    bool distanceEnabled;
  } rows[] = {{"2", true}, {"1", false}, {"10", true}, {"0", false}, {"-1", false}, {"abc", true}, {"", true},
              {"2.5", true}};
  openShell();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.layers);
    type(at("Number of layers"), row.layers);
    EXPECT_EQ(field(at("Total thickness"))->isEnabled(), row.distanceEnabled);
  }
}

// One long walk through a single opening: each check depends on the values left by the steps
// before it, so steps cannot be moved or dropped on their own.
TEST_F(OffsetShell, TheSharedNodesFollowTheInitialOffsetTheDistanceAndTheDirection) {
  openShell();
  type(at("Specify initial offset"), "0");
  EXPECT_TRUE(check(at("Share nodes"))->isEnabled()) << "an offset of exactly 0";
  type(at("Specify initial offset"), "1e-9");
  EXPECT_TRUE(check(at("Share nodes"))->isEnabled()) << "0 within 1e-8";
  type(at("Specify initial offset"), "0.5");
  EXPECT_FALSE(check(at("Share nodes"))->isEnabled());
  // The field still holds 0.5, but an offset whose box is off no longer counts.
  tick(at("Specify initial offset"), false);
  EXPECT_TRUE(check(at("Share nodes"))->isEnabled()) << "the check box off";

  type(at("Number of layers"), "2");
  type(at("Total thickness"), "1");
  EXPECT_FALSE(check(at("Share nodes"))->isEnabled()) << "a positive distance";
  type(at("Total thickness"), "0");
  EXPECT_TRUE(check(at("Share nodes"))->isEnabled());
  // Ticking the box brings the 0.5 back into play, so the distance of 0 typed next does not enable
  // the shared nodes.
  tick(at("Specify initial offset"), true);
  type(at("Total thickness"), "0");
  EXPECT_FALSE(check(at("Share nodes"))->isEnabled()) << "a distance typed while the initial offset is on";

  choose(at("Both"));
  EXPECT_FALSE(field(at("Specify initial offset"))->isEnabled());
  EXPECT_FALSE(check(at("Share nodes"))->isEnabled());
  EXPECT_TRUE(field(at("Specify initial offset"))->getCheck()) << "its check box keeps its state";
  // Going back to one side enables the shared nodes because the distance is 0, although the offset
  // is still ticked and holds 0.5.
  choose(at("Brown"));
  EXPECT_TRUE(field(at("Specify initial offset"))->isEnabled());
  EXPECT_TRUE(check(at("Share nodes"))->isEnabled()) << "no positive distance";
  // The same change of side now runs with a distance of 2. Both disables the shared nodes and
  // Green leaves them disabled.
  type(at("Total thickness"), "2");
  choose(at("Both"));
  choose(at("Green"));
  EXPECT_FALSE(check(at("Share nodes"))->isEnabled()) << "a positive distance keeps it as it was";
}

TEST_F(OffsetShell, TheLayerSetsRelabelTheNameField) {
  openShell();
  tick(at("Create set btn"), true);
  EXPECT_TRUE(field(at("Setname text"))->isEnabled());
  tick(at("Create layer set btn"), true);
  EXPECT_STREQ(field(at("Setname text"))->getLabelText().text(), "Set name prefix:");
  // The label has to follow the button in both directions, not only when it is ticked.
  tick(at("Create layer set btn"), false);
  EXPECT_STREQ(field(at("Setname text"))->getLabelText().text(), "Set name:");
  // The name field and the layer-set button both hang on this button, as the shell dialog has no
  // surfaces that could need a name.
  tick(at("Create set btn"), false);
  EXPECT_FALSE(field(at("Setname text"))->isEnabled());
  EXPECT_FALSE(check(at("Create layer set btn"))->isEnabled());
}

TEST_F(OffsetShell, WithoutADirectionTheChoiceIsHiddenAndDeleteBaseDisabled) {
  // The argument opens the dialog without a direction. The three radio buttons are then hidden,
  // whereas delete base stays in view but disabled.
  openShell(true);
  for (const char* alias : {"Brown", "Green", "Both"}) EXPECT_FALSE(widget<FXRadioButton>(at(alias))->shown()) << alias;
  EXPECT_FALSE(check(at("Delete base shell elements"))->isEnabled());
  EXPECT_FALSE(check(at("Share nodes"))->getCheck()) << "never checked by a reset";
}

// The two values are weighed together: a distance of 1 with an offset of -1 leaves nothing above
// 0, so no warning comes even though the distance alone would bring one. Constant thickness turns
// the warning off whatever the values are.
TEST_F(OffsetShell, TheSharpEdgeWarningLooksAtTheDistanceAndTheInitialOffset) {
  const struct {
    const char* what;
    std::vector<OffsetStep> steps;
    bool warns;
  } rows[] = {
      {"initial offset above 0", {typed("Specify initial offset", "0.5")}, true},
      {"nothing above 0", {typed("Specify initial offset", "0")}, false},
      {"a distance above 0",
       {typed("Number of layers", "2"), typed("Total thickness", "1"), unticked("Specify initial offset")}, true},
      {"distance and offset cancel out",
       {typed("Number of layers", "2"), typed("Total thickness", "1"), typed("Specify initial offset", "-1")}, false},
      {"constant thickness", {typed("Specify initial offset", "0.5"), ticked("Constant thickness around corners")},
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Replies pile up across rows, so the record is emptied before each one.
    kernel.events.clear();
    // The second argument makes the model report sharp edges, without which no row could warn.
    edtG_OffsetShellMeshDB* dialog = openShell(false, true);
    perform(SHELL, row.steps);
    pressOK();
    EXPECT_EQ(warning()->shown(), row.warns);
    // The dialog stays open exactly when the warning is up, since otherwise OK has already
    // committed and closed it.
    EXPECT_EQ(dialog->shown(), row.warns);
    if (row.warns) {
      // Only the request for the sharp edges has gone out at this point, and the values are held
      // back until Continue.
      EXPECT_EQ(replies(), std::vector<std::string>{sharpEdgeRequest()});
      EXPECT_STREQ(warning()->getMessageLabel()->getText().text(), edtG_OffsetChecks::SHARP_EDGES_TEXT);
      // Going back must not count as accepting the warning, so the next OK has to bring it up
      // again.
      press(GO_BACK);
      EXPECT_TRUE(dialog->shown());
      pressOK();
      EXPECT_TRUE(warning()->shown()) << "Go Back, then OK warns again";
      press(CONTINUE);
      EXPECT_FALSE(dialog->shown());
    }
    std::vector<std::string> r = replies();
    ASSERT_FALSE(r.empty());
    // Position 0 means that the last reply begins with this text. The values after it are not
    // compared here.
    EXPECT_EQ(r.back().find("reply edtG_OffsetMeshForm 57 "), 0u) << "the values are sent";
    // The mode stack is one shared instance, and a mode left on it would carry over into the next
    // row.
    mmgG_ModeStack::Instance().Clear();
  }
}

TEST_F(OffsetShell, ContinueCancelsTheModesAboveItsProcedure) {
  openShell(false, true);
  // This mode lies on top of the procedure's own, as when the user starts picking while the dialog
  // is open.
  mmgG_ModeStack::Instance().Push("pickMode");
  type(at("Specify initial offset"), "1");
  pressOK();
  // Drops the sharp edge request, so that the comparison holds only what Continue causes.
  kernel.events.clear();
  press(CONTINUE);
  // The order is part of the check: the mode above is cancelled first, then the values are sent.
  EXPECT_EQ(kernel.events,
            (std::vector<std::string>{"cancel pickMode", commit("(0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, '')")}));
  // The procedure's own mode must survive the cancelling and be on top again.
  EXPECT_EQ(mmgG_ModeStack::Instance().TopModeName(), cow_String("edtK_OffsetShellMesh"));
}

TEST_F(OffsetShell, AResetClearsTheAcceptance) {
  openShell(false, true);
  type(at("Specify initial offset"), "1");
  pressOK();
  press(CONTINUE);
  // The two replies are the sharp edge request and the commit, so the warning has been accepted in
  // this run.
  ASSERT_EQ(replies().size(), 2u);
  kernel.events.clear();
  openShell(false, true);
  type(at("Specify initial offset"), "1");
  pressOK();
  // Opening the dialog again forgets that acceptance, and the same offset warns once more.
  EXPECT_TRUE(warning()->shown());
  press(at("Cancel"));
  EXPECT_FALSE(warning()->shown());
  // Cancel closes the warning along with the dialog, and the record shows the request and the
  // cancelled mode but no commit.
  EXPECT_EQ(kernel.events, (std::vector<std::string>{sharpEdgeRequest(), "cancel edtK_OffsetShellMesh"}));
}

}  // namespace
