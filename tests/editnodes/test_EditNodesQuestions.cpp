// The Edit Nodes dialog's questions belong to the moment they were asked in: one at a time,
// a Yes sends only values that pass the checks when it is given, and a question whose dialog
// committed, was cancelled, reset or hidden goes, its answer sending nothing.
#include "EditNodesFixture.h"

#include <functional>

namespace {

const char* const M2 = "error Values must be in the range -1e+15 <= value <= 1e+15";
const char* const M5 =
    "warning The new coordinates will result in overlapping nodes.\nTo avoid overlapping nodes, you may specify "
    "offsets instead of \ncoordinates, or at least one of the coordinates must be left \"As is\".\n\nOK to move the "
    "nodes to the overlapping position anyway?";
const char* const M7 = "warning Ok to discard your current changes?";

class EditNodesQuestions : public EditNodesFixture {
protected:
  // Two nodes that differ in coordinate 1 only.
  static NodeData twoNodes() {
    NodeData d;
    d.nodes = 2;
    d.variesMask = 4;
    d.mins[0] = 0;
    d.maxs[0] = 1;
    return d;
  }
  // Coordinates mode, row 1 on "Specify" 5, then the button: the overlap question is up.
  void askOverlap(const char* button) {
    open(twoNodes());
    method("Coordinates");
    chooseCombo(1, 1);
    typeCombo(1, "5");
    press(button);
    ASSERT_EQ(messages, std::vector<std::string>{M5});
    ASSERT_TRUE(form->getDialog()->isAsking());
  }
  // Offsets mode, 4 typed in row 2, then "Selec..": the discard question is up.
  void askDiscard() {
    open(twoNodes());
    method("Offsets");
    type(2, "4");
    press("Select");
    ASSERT_EQ(messages, std::vector<std::string>{M7});
    ASSERT_TRUE(form->getDialog()->isAsking());
  }
  // A late answer, as a question that outlived its moment would give i
  void staleYes(FXSelector id) {
    form->getDialog()->handle(nullptr, FXSEL(SEL_COMMAND, id), (void*)(FXuval)KUIMessageDialog::REPLY_YES);
    settle();
  }
};

TEST_F(EditNodesQuestions, YesSendsOnlyValuesThatPassTheChecksWhenItIsGiven) {
  struct Case {
    const char* what;
    const char* button;
    int row;            // typed into after the question; 0 for none
    const char* typed;
    std::vector<std::string> said;  // after the question
    std::vector<std::string> replies;
  } cases[] = {
      {"nothing changed", "OK", 0, "", {}, {"57 (0, 5, 2, 3, 3, 0, 1)"}},
      {"letters typed meanwhile", "OK", 2, "abc", {"error The entry \"abc\" is not a valid number."}, {}},
      {"a value out of range typed meanwhile", "OK", 2, "2e30", {M2}, {}},
      {"letters in the combo box", "Apply", 1, "abc", {"error The entry \"abc\" is not a valid number."}, {}},
      {"a value out of range in the combo box", "Apply", 1, "-2e15", {M2}, {}},
      {"another value that passes", "OK", 2, "7", {}, {"57 (0, 5, 7, 3, 1, 0, 1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    kernel.events.clear();
    askOverlap(c.button);
    if (c.row == 1) typeCombo(1, c.typed);
    if (c.row > 1) type(c.row, c.typed);
    answer("Yes");
    std::vector<std::string> said{M5};
    said.insert(said.end(), c.said.begin(), c.said.end());
    EXPECT_EQ(messages, said);
    EXPECT_EQ(kernel.replies(), c.replies);
    if (c.replies.empty()) {
      EXPECT_TRUE(dialogUp());
      std::string shown = c.row == 1 ? combo(1)->getText().text() : field(c.row)->getText().text();
      EXPECT_EQ(shown, c.typed) << "the entry stays as typed";
      answer("OK");
    }
    form->deactivate();
    settle();
  }
}

TEST_F(EditNodesQuestions, OneQuestionAtATimeAndOneReplyForIt) {
  struct Case {
    const char* what;
    std::function<void()> ask;
    std::vector<std::string> said;
    const char* reply;
  } cases[] = {
      {"OK twice",
       [this] {
         askOverlap("OK");
         press("OK");
       },
       {M5, M5}, "57 (0, 5, 2, 3, 3, 0, 1)"},
      {"Apply, then OK",
       [this] {
         askOverlap("Apply");
         press("OK");
       },
       {M5, M5}, "57 (0, 5, 2, 3, 3, 0, 1)"},
      {"OK, then Select", [this] {
         askOverlap("OK");
         press("Select");
       },
       {M5, M7}, "57 (1)"},
      {"Select twice", [this] {
         askDiscard();
         press("Select");
       },
       {M7, M7}, "57 (1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    kernel.events.clear();
    c.ask();
    EXPECT_EQ(messages, c.said);
    EXPECT_EQ(KUIMessageDialog::shownCount(), 1) << "the later question replaced the earlier";
    answer("Yes");
    EXPECT_FALSE(KUIInputDriver::answerMessage("Yes")) << "no question left";
    settle();
    EXPECT_EQ(kernel.replies(), std::vector<std::string>{c.reply});
    form->deactivate();
    settle();
  }
}

TEST_F(EditNodesQuestions, AQuestionGoesWhenItsDialogCommitsCancelsResetsOrHides) {
  struct Case {
    const char* what;
    bool discard;        // the discard question, else the overlap question after Apply
    std::function<void()> then;
    std::vector<std::string> replies;  // of what was done meanwhile
  } cases[] = {
      {"Cancel", false, [] { press("Cancel"); }, {}},
      {"Cancel, discard question", true, [] { press("Cancel"); }, {}},
      {"a commit with row 1 as is", false,
       [] {
         chooseCombo(1, 0);
         press("OK");
       },
       {"57 (0, 0, 2, 3, 7, 0, 1)"}},
      {"a commit, discard question", true, [] { press("OK"); }, {"57 (0, 0, 4, 0, 5, 1, 1)"}},
      {"an Apply that went through", true, [] { press("Apply"); },
       {"61 (0, 0, 4, 0, 5, 1, 1)"}},
      {"the method changed", false, [] { method("Offsets"); }, {}},
      {"new data from the procedure", true,
       [this] {
         form->unpackageUserData(twoNodes().tuple());
         settle();
       },
       {}},
      {"a refresh of the coordinates", false,
       [this] {
         omu_PrimTuple summary;
         summary.Put(3);
         summary.Put(4);
         for (double v : {0.0, 2.0, 3.0, 1.0, 2.0, 3.0}) summary.Put(v);
         summary.Put(2);
         kernel.publish(edtG_EditNodeCoordsProxy::currentModelName().Str(), summary);
         ASSERT_EQ(deliver(), 1);
       },
       {}},
      {"the form deactivated", true,
       [this] {
         form->deactivate();
         settle();
       },
       {}},
      // A kernel may activate the form while its dialog is up: a new start, whatever it brings.
      {"the form activated with new data", false,
       [this] {
         ASSERT_TRUE(ActingKernel::handAndActivate("edtG_EditNodesForm", twoNodes().tuple()));
         settle();
       },
       {}},
      {"the form activated with new data, discard question", true,
       [this] {
         ASSERT_TRUE(ActingKernel::handAndActivate("edtG_EditNodesForm", twoNodes().tuple()));
         settle();
       },
       {}},
      {"the form activated with data that keep the state", false,
       [] {
         NodeData keep;
         keep.status = 1;
         ASSERT_TRUE(ActingKernel::handAndActivate("edtG_EditNodesForm", keep.tuple()));
         settle();
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    kernel.events.clear();
    if (c.discard)
      askDiscard();
    else
      askOverlap("Apply");
    c.then();
    EXPECT_EQ(KUIMessageDialog::shownCount(), 0) << "the question went";
    EXPECT_FALSE(form->getDialog()->isAsking());
    EXPECT_FALSE(KUIInputDriver::answerMessage("Yes"));
    staleYes(edtG_EditNodesDB::ID_OVERLAP_REPLY);
    staleYes(edtG_EditNodesDB::ID_DISCARD_REPLY);
    EXPECT_EQ(kernel.replies(), c.replies) << "a late Yes sends nothing";
    form->deactivate();
    settle();
  }
}

// An error is about the entries of one press: the next press, a reset or hiding the dialog
// takes it down.
TEST_F(EditNodesQuestions, AnErrorGoesWithItsMoment) {
  const std::string unreadable = "error The entry \"abc\" is not a valid number.";
  struct Case {
    const char* what;
    std::function<void()> then;
    std::vector<std::string> said;  // after the first error
    int shown;                      // message dialogs up at the end
  } cases[] = {
      {"OK again", [] { press("OK"); }, {unreadable}, 1},
      {"Apply", [] { press("Apply"); }, {unreadable}, 1},
      {"the method changed", [] { method("Offsets"); }, {}, 0},
      {"Cancel", [] { press("Cancel"); }, {}, 0},
      {"new data",
       [this] {
         form->unpackageUserData(twoNodes().tuple());
         settle();
       },
       {}, 0},
      {"the form activated again",
       [this] {
         ASSERT_TRUE(ActingKernel::handAndActivate("edtG_EditNodesForm", twoNodes().tuple()));
         settle();
       },
       {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(twoNodes());
    method("Coordinates");
    type(2, "abc");
    messages.clear();
    press("OK");
    ASSERT_EQ(messages, std::vector<std::string>{unreadable});
    c.then();
    std::vector<std::string> said{unreadable};
    said.insert(said.end(), c.said.begin(), c.said.end());
    EXPECT_EQ(messages, said);
    EXPECT_EQ(KUIMessageDialog::shownCount(), c.shown);
    EXPECT_TRUE(kernel.replies().empty());
    form->deactivate();
    settle();
    EXPECT_EQ(KUIMessageDialog::shownCount(), 0) << "hidden with the dialog";
  }
}

}  // namespace
