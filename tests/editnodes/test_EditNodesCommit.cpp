// Validation and commit of the Edit Nodes dialog through its real widgets: what each entry
// makes the dialog say, what reaches the kernel with OK and Apply, the overlap and discard
// questions and their answers, and the coordinate-system request.
#include "EditNodesFixture.h"

#include <cmath>
#include <cstdio>

namespace {

// Drives the Edit Nodes dialog through its widgets and compares two records: the messages it
// raised, collected by the fixture's observer, and the replies the recording kernel took. A test
// opens the dialog from a NodeData tuple, picks a method, types into rows and presses a button. A
// refused entry or an open question must leave the replies empty, and an answer then decides
// whether one is sent. Many tests loop over cases on the same form and kernel, so they clear both
// records and deactivate the form between cases where leftovers would count.
const char* const M2 = "error Values must be in the range -1e+15 <= value <= 1e+15";
const char* const M3 = "error In the Cylindrical coordinate system\nthe value of R must be greater than zero.";
const char* const M4 = "error In the Spherical coordinate system\nthe value of R must be greater than zero.";
// The observer puts "error " or "warning " before the dialog's text, so these constants carry the
// kind of message as well. They are compared whole, down to the space before a line break.
const char* const M5 =
    "warning The new coordinates will result in overlapping nodes.\nTo avoid overlapping nodes, you may specify "
    "offsets instead of \ncoordinates, or at least one of the coordinates must be left \"As is\".\n\nOK to move the "
    "nodes to the overlapping position anyway?";
const char* const M6 = "error There is no coordinate system available for selection.";
const char* const M7 = "warning Ok to discard your current changes?";

// Seventeen significant digits are enough for a double to survive being printed and read back. The
// neighbour of 1e15 is only 0.125 higher, and fewer digits would print it as 1e15 itself, which is
// an accepted value.
std::string exact(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

class EditNodesCommit : public EditNodesFixture {
protected:
  // Types into the rows, presses OK; what was said, what was sent.
  struct Outcome {
    std::vector<std::string> messages;
    std::vector<std::string> replies;
    bool dialogUp;
  };
};

// The row counts from 1. The two coordinates replace that row's entries in the default NodeData,
// and the other rows keep 1, 2 or 3.
struct EntryCase {
  const char* what;
  bool coordinates;  // the method
  int csysKind;
  int row;
  double minCoord, maxCoord;  // of that row (several nodes when they differ)
  std::string text;
  std::string message;  // "" when accepted
};

TEST_F(EditNodesCommit, EntriesAreCheckedAndABadOneKeepsTheDialogWithItsText) {
  // The message quotes only the first 40 characters of such an entry, followed by three dots,
  // while the field must still hold all 10000.
  const std::string longDigits(10000, '9');
  // An offset is judged with the nodes it moves: 1e15 - 5 plus 10 passes the limit, while -10
  // added to the lowest node at 0 stays inside. The offset also has a bound of its own: from
  // -1.5e15, an entry of 2e15 would land at 5e14 but is refused, and the double just below it is
  // accepted. For the radius the smallest node counts: 1.5 - 2 is negative, 1.5 - 1 is not.
  const EntryCase cases[] = {
      {"coordinate at the upper end", true, 0, 1, 0, 0, "1e15", ""},
      {"coordinate one step above", true, 0, 1, 0, 0, exact(std::nextafter(1.0e15, 2e15)), M2},
      {"coordinate at the lower end as an expression", true, 0, 2, 0, 0, "-(1e15)", ""},
      {"offset takes the highest node out", false, 0, 1, 0, 1.0e15 - 5, "10", M2},
      {"negative offset is tested against the lowest node", false, 0, 1, 0, 1.0e15 - 5, "-10", ""},
      {"offset inside the window is added", false, 0, 3, -1.5e15, -1.5e15, exact(std::nextafter(2.0e15, 0)), ""},
      {"offset at the window is tested alone", false, 0, 3, -1.5e15, -1.5e15, "2e15", M2},
      {"offset beyond the window", false, 0, 2, -2.5e15, -2.5e15, "3e15", M2},
      {"cylindrical radius zero", true, 2, 1, 0, 0, "0", M3},
      {"spherical radius zero", true, 3, 1, 0, 0, "0", M4},
      {"cylindrical angle zero", true, 2, 2, 0, 0, "0", ""},
      {"spherical third coordinate negative", true, 3, 3, 0, 0, "-45", ""},
      {"cylindrical offset below the smallest radius", false, 2, 1, 1.5, 4, "-2", M3},
      {"cylindrical offset keeping the radius", false, 2, 1, 1.5, 4, "-1", ""},
      {"letters", true, 0, 1, 0, 0, "abc", "error The entry \"abc\" is not a valid number."},
      {"empty", true, 0, 2, 0, 0, "", "error No value has been entered."},
      {"too large for a double", true, 0, 1, 0, 0, "1e400", "error The entry \"1e400\" is not a valid number."},
      {"not a number", false, 0, 1, 0, 0, "nan", "error The entry \"nan\" is not a valid number."},
      {"infinity", false, 0, 3, 0, 0, "inf", "error The entry \"inf\" is not a valid number."},
      {"format characters", true, 0, 1, 0, 0, "%s%n%x", "error The entry \"%s%n%x\" is not a valid number."},
      {"ten thousand digits", false, 0, 2, 0, 0, longDigits, "error The entry \"" + std::string(40, '9') + "...\" is not a valid number."},
      {"arithmetic", true, 0, 1, 0, 0, "2*3+1", ""},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    NodeData d;
    d.nodes = 1;
    d.csysKind = c.csysKind;
    d.mins[c.row - 1] = c.minCoord;
    d.maxs[c.row - 1] = c.maxCoord;
    if (c.minCoord != c.maxCoord) {
      d.nodes = 2;
      // Offsets mode: a varying row still shows its text field.
      d.variesMask = 4 >> (c.row - 1);
    }
    open(d);
    method(c.coordinates ? "Coordinates" : "Offsets");
    messages.clear();
    // The kernel lives for the whole test, so without this the reply of an earlier accepted case
    // would be counted again.
    kernel.events.clear();
    type(c.row, c.text);
    press("OK");
    if (c.message.empty()) {
      EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
      ASSERT_EQ(kernel.replies().size(), 1u);
      // OK sends its reply with 57 and Apply with 61. The values after the code are left to the
      // tests below.
      EXPECT_EQ(kernel.replies()[0].substr(0, 2), "57");
      EXPECT_FALSE(dialogUp());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], c.message);
      EXPECT_TRUE(kernel.replies().empty());
      EXPECT_TRUE(dialogUp());
      EXPECT_EQ(std::string(field(c.row)->getText().text()), c.text);
      // The error message is still up and has to be answered before the next case can use the
      // dialog.
      answer("OK");
    }
    // A refused case leaves its dialog open with the bad text. Closing it here lets the next case
    // start from its own data.
    form->deactivate();
    settle();
  }
}

TEST_F(EditNodesCommit, TheFirstBadRowIsTheOneReported) {
  NodeData d;
  d.csysKind = 2;
  open(d);
  method("Coordinates");
  // Both rows are bad at once, yet one message is expected: checking stops at row 1. Once row 1
  // holds a valid radius, the same text in row 2 is reported, this time through Apply.
  type(1, "0");    // M3
  type(2, "2e15");  // M2
  press("OK");
  EXPECT_EQ(messages, (std::vector<std::string>{M3}));
  answer("OK");
  messages.clear();
  type(1, "1");
  press("Apply");
  EXPECT_EQ(messages, (std::vector<std::string>{M2}));
  EXPECT_TRUE(kernel.replies().empty());
}

// A reply holds a leading 0, the three row values, the keep mask, 1 for offsets or 0 for
// coordinates, and the projection choice. Keep bits use the same weights as the varies mask, so
// three untouched rows give 4 + 2 + 1 = 7.
TEST_F(EditNodesCommit, UntouchedFieldsSendKeepMaskSevenInTwoAndThreeDimensions) {
  struct Case {
    int coordinates;
    bool coordinatesMode;
    const char* reply;
  } cases[] = {
      // Planar first: row 3 takes no part and keeps the value it had, 0 in a new dialog.
      {2, false, "57 (0, 0, 0, 0, 7, 1, 1)"},
      {2, true, "57 (0, 1, 2, 0, 7, 0, 1)"},
      {3, false, "57 (0, 0, 0, 0, 7, 1, 1)"},
      {3, true, "57 (0, 1, 2, 3, 7, 0, 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coordinates << (c.coordinatesMode ? " coordinates" : " offsets"));
    NodeData d;
    d.coordinates = c.coordinates;
    open(d);
    method(c.coordinatesMode ? "Coordinates" : "Offsets");
    kernel.events.clear();
    press("OK");
    EXPECT_EQ(kernel.replies(), std::vector<std::string>{c.reply});
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(EditNodesCommit, ApplyKeepsTheDialogAndASecondApplyMarksTheRowsUnchanged) {
  NodeData d;
  d.nodes = 2;
  d.variesMask = 7;
  d.mins[0] = 0;
  d.maxs[0] = 10;
  open(d);
  // Rows 1 and 3 are typed, so only row 2 keeps its bit and the mask is 2. The move takes
  // coordinate 1 from 0..10 to 2.5..12.5 and coordinate 3 from 3 to 2. The second Apply must not
  // send the offsets again, or the nodes would move twice.
  type(1, "2.5");
  type(3, "-1");
  press("Apply");
  EXPECT_TRUE(dialogUp());
  press("Apply");
  EXPECT_EQ(kernel.replies(), (std::vector<std::string>{"61 (0, 2.5, 0, -1, 2, 1, 1)", "61 (0, 0, 0, 0, 7, 1, 1)"}));
  // The fields are back at 0 and the labels show the state the move gave.
  EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 0);
  EXPECT_EQ(label("Min 1"), "2.5");
  EXPECT_EQ(label("Max 1"), "12.5");
  EXPECT_EQ(label("Min 3"), "2");
}

TEST_F(EditNodesCommit, ApplyInCoordinatesModeShowsTheNewCoordinateAndASecondApplyKeepsIt) {
  NodeData d;
  d.nodes = 2;
  d.variesMask = 4;  // coordinate 1 varies: "As is" keeps the question away
  d.maxs[0] = 9;
  open(d);
  method("Coordinates");
  // Only row 2 changes, which leaves the mask at 4 + 1 = 5. Row 1 is "As is" and sends 0 in its
  // place, so the receiver has to go by the mask and not by the value. After the first Apply row 2
  // still sends 7, now with its keep bit set.
  type(2, "7");
  press("Apply");
  EXPECT_DOUBLE_EQ(field(2)->getFloatValue(), 7);
  EXPECT_EQ(label("Min 2"), "7");
  EXPECT_EQ(label("Max 2"), "7");
  EXPECT_TRUE(visible("Combo 1")) << "coordinate 1 still varies";
  press("Apply");
  EXPECT_EQ(kernel.replies(), (std::vector<std::string>{"61 (0, 0, 7, 3, 5, 0, 1)", "61 (0, 0, 7, 3, 7, 0, 1)"}));
  EXPECT_TRUE(messages.empty());
}

class OverlapQuestion : public EditNodesFixture {
protected:
  // Two nodes that differ in coordinate 1 only, in Coordinates mode, row 1 set to 5.
  void ask(const char* button) {
    // Coordinates 2 and 3 are already shared, so giving row 1 one value would put both nodes at
    // (5, 2, 3). That is what raises the question once the button is pressed.
    NodeData d;
    d.nodes = 2;
    d.variesMask = 4;
    d.mins[0] = 0;
    d.maxs[0] = 1;
    open(d);
    method("Coordinates");
    chooseCombo(1, 1);
    typeCombo(1, "5");
    press(button);
  }
};

TEST_F(OverlapQuestion, AnswersAfterOkAndAfterApply) {
  struct Case {
    const char* button;
    const char* answer;
    std::vector<std::string> replies;
    bool dialogUp;
  } cases[] = {
      {"OK", "Yes", {"57 (0, 5, 2, 3, 3, 0, 1)"}, false},
      {"OK", "No", {}, true},
      {"Apply", "Yes", {"61 (0, 5, 2, 3, 3, 0, 1)"}, true},
      {"Apply", "No", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " then " + c.answer);
    // Cleared before ask, because ask already presses the button and so brings up the question.
    messages.clear();
    kernel.events.clear();
    ask(c.button);
    EXPECT_EQ(messages, std::vector<std::string>{M5});
    EXPECT_TRUE(kernel.replies().empty()) << "nothing before the answer";
    EXPECT_TRUE(dialogUp());
    answer(c.answer);
    // Yes sends the reply of the button that raised the question, 57 or 61, with the same tuple.
    // No sends nothing.
    EXPECT_EQ(kernel.replies(), c.replies);
    EXPECT_EQ(dialogUp(), c.dialogUp);
    if (c.dialogUp && c.replies.empty()) {
      EXPECT_STREQ(combo(1)->getText().text(), "5") << "the typed value stays";
    }
    if (c.dialogUp && !c.replies.empty()) {
      // Apply went through: row 1 is now a shared coordinate shown in its field.
      EXPECT_TRUE(visible("Coord 1"));
      EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 5);
      EXPECT_EQ(label("Min 1"), "5");
    }
    form->deactivate();
    settle();
  }
}

// A kernel that fails while it takes a reply: the failure stays out of the event loop.
TEST_F(OverlapQuestion, AFailingKernelBehindAnAnswerOrTheSelectButtonDoesNotEscape) {
  // The kernel records a reply before it throws, so a failed reply still counts in replies(). An
  // exception that got past the dialog's handlers would surface in answer or press and fail the
  // test.
  kernel.failReplies = true;
  ask("Apply");
  answer("Yes");
  EXPECT_EQ(kernel.replies().size(), 1u);
  EXPECT_TRUE(dialogUp());
  // The failed Apply left the typed value: the selection asks before dropping it.
  messages.clear();
  press("Select");
  EXPECT_EQ(messages, std::vector<std::string>{M7});
  answer("Yes");
  EXPECT_EQ(kernel.replies().size(), 2u);
  EXPECT_EQ(kernel.replies().back(), "57 (1)");
}

TEST_F(OverlapQuestion, NoQuestionWithARowAsIsOrInOffsetsMode) {
  NodeData d;
  d.nodes = 2;
  d.variesMask = 4;
  d.maxs[0] = 9;
  open(d);
  method("Coordinates");
  // Row 1 stays "As is", so the nodes keep 1 and 9 in coordinate 1 and cannot meet.
  type(2, "7");
  press("OK");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(kernel.replies(), std::vector<std::string>{"57 (0, 0, 7, 3, 5, 0, 1)"});

  kernel.events.clear();
  open(d);
  method("Offsets");
  // An offset moves both nodes alike, from 1 and 9 to 6 and 14, so they stay apart and no question
  // is due.
  type(1, "5");
  press("OK");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(kernel.replies(), std::vector<std::string>{"57 (0, 5, 0, 0, 3, 1, 1)"});
}

// The second case fixes the order of the checks: with no system available, typed text leads to the
// error and not to the discard question.
TEST_F(EditNodesCommit, SelectAsksForAnotherSystemAndAskToDiscardTypedChanges) {
  struct Case {
    const char* what;
    int available;
    const char* typed;     // in row 2, or null
    const char* answer;    // to the question, or null
    std::vector<std::string> messages;
    std::vector<std::string> replies;
  } cases[] = {
      {"no system to choose", 0, nullptr, nullptr, {M6}, {}},
      {"no system to choose, typed", 0, "4", nullptr, {M6}, {}},
      {"nothing typed", 1, nullptr, nullptr, {}, {"57 (1)"}},
      {"typed, discarded", 1, "4", "Yes", {M7}, {"57 (1)"}},
      {"typed, kept", 1, "4", "No", {M7}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    kernel.events.clear();
    NodeData d;
    d.csysAvailable = c.available;
    open(d);
    if (c.typed) type(2, c.typed);
    press("Select");
    if (c.answer) {
      answer(c.answer);
    } else if (!c.messages.empty()) {
      // Without an answer in the case the only message is the M6 error, which has just an OK to
      // press.
      answer("OK");
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(kernel.replies(), c.replies);
    bool sent = !c.replies.empty();
    // A sent request takes the dialog off the screen, while a refused or declined one leaves it up
    // with the typed text.
    EXPECT_EQ(dialogUp(), !sent);
    if (c.typed && !sent) {
      EXPECT_STREQ(field(2)->getText().text(), c.typed);
    }
    if (sent) {
      EXPECT_TRUE(form->getDialog()->isCsysRequested());
      EXPECT_DOUBLE_EQ(field(2)->getFloatValue(), 0) << "the typed value was dropped";
      // New data from the procedure ends the request.
      open(d);
      EXPECT_FALSE(form->getDialog()->isCsysRequested());
    }
    form->deactivate();
    settle();
  }
}

TEST_F(EditNodesCommit, ProjectionChoiceIsSentAndRememberedOnlyWhenOffered) {
  NodeData d;
  open(d);
  ASSERT_TRUE(KUIInputDriver::tick("edtG_EditNodesDB/ProjectToGeometry", false));
  settle();
  press("OK");
  EXPECT_FALSE(edtG_EditNodesDB::lastProjectChoice);
  d.noProjection = 1;
  // Set by hand to differ from the choice just stored. The second reply must still end in 0, which
  // shows that this remembered value is not sent when projection is not offered.
  edtG_EditNodesDB::lastProjectChoice = true;
  open(d);
  press("OK");
  EXPECT_TRUE(edtG_EditNodesDB::lastProjectChoice) << "not touched when projection is not offered";
  EXPECT_EQ(kernel.replies(), (std::vector<std::string>{"57 (0, 0, 0, 0, 7, 1, 0)", "57 (0, 0, 0, 0, 7, 1, 0)"}));
}

}  // namespace
