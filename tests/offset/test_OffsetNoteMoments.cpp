// The notes of the offset dialogs (the sharp-edge warning, the zero-thickness note) belong to
// the run of the procedure they were given in: whatever ends that run or that show takes
// them down, and a "Continue" that comes anyway sends nothing. A run commits once.
#include "OffsetSteps.h"

#include "offset/edtG_OffsetChecks.h"

#include <functional>

namespace {

// How a dialog's note is brought up: the dialog, the procedure's flags and the steps before OK.
struct NoteCase {
  const char* what;
  const char* prefix;
  std::vector<OffsetStep> steps;
  const char* noteText;
  std::vector<std::string> requests;  // what showing the note sends
};

class OffsetNoteMoments : public OffsetDialogFixture {
protected:
  static std::vector<NoteCase> cases() {
    return {
        {"solid, sharp edges", SOLID, {typed("Total thickness", "2")}, edtG_OffsetChecks::SHARP_EDGES_TEXT,
         {sharpEdgeRequest()}},
        {"solid, zero thickness", SOLID, {typed("Total thickness", "0")}, edtG_OffsetChecks::ZERO_THICKNESS_TEXT, {}},
        {"shell, sharp edges", SHELL, {typed("Specify initial offset", "0.5")}, edtG_OffsetChecks::SHARP_EDGES_TEXT,
         {sharpEdgeRequest()}},
    };
  }
  KUIDialog* openWithSharpEdges(const char* prefix) {
    if (std::string(prefix) == SOLID) return openSolid(false, true);
    return openShell(false, true);
  }
  // Opens the dialog of c with sharp edges reported, brings its note up and checks it is up.
  KUIDialog* bringNoteUp(const NoteCase& c) {
    KUIDialog* dialog = openWithSharpEdges(c.prefix);
    if (!dialog) return nullptr;
    perform(c.prefix, c.steps);
    kernel.events.clear();
    press(std::string(c.prefix) + "OK");
    EXPECT_TRUE(warningOf(c.prefix)->shown());
    EXPECT_EQ(warningOf(c.prefix)->getMessageLabel()->getText(), c.noteText);
    EXPECT_EQ(replies(), c.requests);
    kernel.events.clear();
    return dialog;
  }
  // The warning of prefix is down: hidden, without a window whose buttons could be pressed, and
  // its "Continue", should it come all the same, sends nothing.
  void expectNoteGone(const char* prefix, const char* when) {
    SCOPED_TRACE(when);
    edtG_WarningWithBackupDB* warning = warningOf(prefix);
    EXPECT_FALSE(warning->shown());
    EXPECT_EQ(warning->id(), 0u) << "no window left";
    const std::string dialogPrefix(prefix, std::string(prefix).size() - 1);  // without the slash
    EXPECT_FALSE(KUIInputDriver::press(dialogPrefix + "edtG_WarningWithBackupDB/Continue"));
    std::vector<std::string> before = replies();
    continueStale(prefix);
    settle();
    EXPECT_EQ(replies(), before) << "a stale Continue sends nothing";
  }
  // The warning dialog's callback, as its "Continue" button calls it.
  void continueStale(const char* prefix) {
    if (std::string(prefix) == SOLID)
      edtG_OffsetMeshDB::onWarningClosed(form->getSolidDialog(), edtG_WarningWithBackupDB::ID_CONTINUE);
    else
      edtG_OffsetShellMeshDB::onWarningClosed(form->getShellDialog(), edtG_WarningWithBackupDB::ID_CONTINUE);
  }
};

// The user mends what the note was about and presses the main OK: that is the run's one
// commit, and the note goes with it.
TEST_F(OffsetNoteMoments, TheMainOKCommitsOnceAndTakesTheNoteDown) {
  const struct {
    const char* what;
    const char* prefix;
    std::vector<OffsetStep> steps, mend;
    const char* tuple;
  } rows[] = {
      {"solid: constant thickness", SOLID, {typed("Total thickness", "2")}, {ticked("Constant thickness around corners")},
       "(0, 2, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, '')"},
      {"solid: the surfaces for a zero thickness", SOLID, {typed("Total thickness", "0")}, {ticked("Create surfs btn")},
       "(0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'OffsetElements-1')"},
      {"shell: constant thickness", SHELL, {typed("Specify initial offset", "0.5")},
       {ticked("Constant thickness around corners")}, "(0, 0, 1, 1, 0.5, 1, 0, 0, 0, 0, 0, 0, '')"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    KUIDialog* dialog = openWithSharpEdges(row.prefix);
    ASSERT_NE(dialog, nullptr);
    perform(row.prefix, row.steps);
    press(std::string(row.prefix) + "OK");
    ASSERT_TRUE(warningOf(row.prefix)->shown());
    perform(row.prefix, row.mend);
    kernel.events.clear();
    press(std::string(row.prefix) + "OK");
    EXPECT_EQ(replies(), std::vector<std::string>{commit(row.tuple)});
    EXPECT_FALSE(dialog->shown());
    expectNoteGone(row.prefix, "after the commit");
    EXPECT_EQ(replies().size(), 1u) << "one commit in the run";
    kernel.events.clear();
    mmgG_ModeStack::Instance().Clear();
  }
}

// Each way a run or a show ends takes the note down; the next run starts without it and
// asks again.
TEST_F(OffsetNoteMoments, WhateverEndsTheShowTakesTheNoteDown) {
  const struct {
    const char* what;
    std::function<void(KUIDialog*, const char*)> end;
  } ends[] = {
      {"Cancel", [](KUIDialog*, const char* prefix) { press(std::string(prefix) + "Cancel"); }},
      // What the sample kernel does when it cancels the procedure.
      {"the kernel cancels the run: the form is deactivated", [this](KUIDialog*, const char*) { form->deactivate(); }},
      {"the dialog is hidden", [](KUIDialog* dialog, const char*) { dialog->hide(); }},
      {"the dialog is reset for a new show",
       [](KUIDialog* dialog, const char*) {
         if (auto* solid = dynamic_cast<edtG_OffsetMeshDB*>(dialog)) solid->prepareForShow();
         if (auto* shell = dynamic_cast<edtG_OffsetShellMeshDB*>(dialog)) shell->prepareForShow();
       }},
  };
  for (const NoteCase& c : cases()) {
    for (const auto& end : ends) {
      SCOPED_TRACE(std::string(c.what) + ", " + end.what);
      KUIDialog* dialog = bringNoteUp(c);
      ASSERT_NE(dialog, nullptr);
      end.end(dialog, c.prefix);
      settle();
      expectNoteGone(c.prefix, end.what);
      kernel.events.clear();
      mmgG_ModeStack::Instance().Clear();
      if (form->isActive()) form->deactivate();

      // The next run: no note up, and its OK asks again.
      KUIDialog* again = bringNoteUp(c);
      ASSERT_EQ(again, dialog) << "the dialog is reused";
      press(std::string(c.prefix) + "Cancel");
      kernel.events.clear();
      mmgG_ModeStack::Instance().Clear();
    }
  }
}

// A note left up into the next run (its dialog reset while it was up) answers nothing there:
// the new run's values go out only through the new run's own OK and notes.
TEST_F(OffsetNoteMoments, ANoteFromTheLastRunCommitsNothingInTheNext) {
  for (const NoteCase& c : cases()) {
    SCOPED_TRACE(c.what);
    KUIDialog* dialog = bringNoteUp(c);
    ASSERT_NE(dialog, nullptr);
    // The procedure runs again while the dialog is up: the form shows it anew.
    form->deactivate();
    KUIDialog* next = openWithSharpEdges(c.prefix);
    ASSERT_EQ(next, dialog);
    perform(c.prefix, c.steps);
    settle();
    continueStale(c.prefix);
    settle();
    EXPECT_TRUE(replies().empty()) << "no commit, no highlight request";
    EXPECT_TRUE(next->shown());
    press(std::string(c.prefix) + "OK");
    EXPECT_TRUE(warningOf(c.prefix)->shown()) << "the new run asks for itself";
    EXPECT_EQ(replies(), c.requests);
    press(std::string(c.prefix) + "Cancel");
    kernel.events.clear();
    mmgG_ModeStack::Instance().Clear();
  }
}

// The shell warning is up when the solid procedure starts: the kernel cancels the shell run
// and the form shows the solid dialog. The shell's "Continue" must not send the solid
// dialog's values, which nobody checked ("abc" would go out as 0).
TEST_F(OffsetNoteMoments, TheShellWarningCannotSendTheSolidDialogsValues) {
  edtG_OffsetShellMeshDB* shell = openShell(false, true);
  ASSERT_NE(shell, nullptr);
  type(std::string(SHELL) + "Specify initial offset", "0.5");
  press(std::string(SHELL) + "OK");
  ASSERT_TRUE(shell->getWarningDialog()->shown());
  // The kernel's start of another procedure: the running one is cancelled, its form goes down.
  ASSERT_TRUE(mmgG_ModeStack::Instance().CancelTopMode());
  form->deactivate();
  edtG_OffsetMeshDB* solid = openSolid();
  ASSERT_NE(solid, nullptr);
  type(std::string(SOLID) + "Total thickness", "abc");
  kernel.events.clear();
  expectNoteGone(SHELL, "the solid dialog is up");
  EXPECT_TRUE(replies().empty());
  EXPECT_TRUE(solid->shown());
  EXPECT_EQ(solid->okBtnPressed(), 0);
  EXPECT_EQ(messages.back(), "The total thickness entry is invalid.");
  EXPECT_TRUE(replies().empty());
}

// A commit comes only from the dialog the form shows now.
TEST_F(OffsetNoteMoments, OnlyTheFormsShownDialogCommits) {
  edtG_OffsetMeshDB* solid = openSolid();
  ASSERT_NE(solid, nullptr);
  type(std::string(SOLID) + "Total thickness", "2");
  press(std::string(SOLID) + "Cancel");
  edtG_OffsetShellMeshDB* shell = openShell();
  ASSERT_NE(shell, nullptr);
  type(std::string(SHELL) + "Specify initial offset", "0");
  kernel.events.clear();
  EXPECT_EQ(solid->okBtnPressed(), 0) << "the hidden solid dialog";
  EXPECT_TRUE(replies().empty());
  EXPECT_EQ(shell->okBtnPressed(), 1);
  EXPECT_EQ(replies(), std::vector<std::string>{commit("(0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, '')")}) << "the shell's";
  EXPECT_EQ(shell->okBtnPressed(), 0) << "committed: the dialog went down";
  EXPECT_EQ(replies().size(), 1u);
}

}  // namespace
