// QC step forms and their dialogs: the hooks the action buttons reach, what reaches the kernel
// (codes 57 and 61), and the mode stack a cancel loop walks down.
#include "zor_test_support.h"
#include "MessageWatch.h"

#include "RecordingKernel.h"
#include "automation/KUIInputDriver.h"
#include "modes/mmgG_ModeStack.h"
#include "modes/mmgG_RemoteModeInstaller.h"
#include "modes/modG_QCDialog.h"
#include "modes/modG_QCStepForm.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUITextField.h"
#include "toolkit/KUIToolsetGui.h"
#include "values/nex_Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a hook of the test dialog does.
enum Behaviour { BASE, ACT, KEEP_OPEN, THROW };

class StepForm;

// A dialog whose hooks are scripted: a test sets valid, ok, apply and cancel before a press and
// reads from calls which hooks ran and in what order. BASE passes on to the real hook, while the
// other behaviours replace it.
class StepDialog : public modG_QCDialog {
public:
  // The mask 0x43 gives the OK, Apply and Cancel buttons that the tests press as "StepDB/OK" and
  // so on.
  explicit StepDialog(KUIForm* form) : modG_QCDialog(form, atr_String::Format("%s", "Step"), 0x43, 0x0C000000) {
    KUIAliasMap::instance()->setPrefix(this, "StepDB");
    field = new KUITextField(this, 12, atr_String::Format("%s", "Value:"), nullptr, 0, KUITEXTFIELD_REAL);
    // Lets an entry such as "2*3+1" be read as 7 while the text stays as typed.
    field->setExpressionEvaluation(true);
    KUIAliasMap::instance()->setName(field, "Value");
  }
  // Asked before the OK and Apply hooks; 0 stops the press there, so the hook's name never gets
  // into calls.
  long CheckValid() override {
    calls.push_back("CheckValid");
    return valid;
  }
  long okBtnPressed() override {
    // A negative result hands over to the base hook, which sends the reply. With ACT the 1 is
    // returned directly, so the dialog closes and nothing is sent.
    long r = run("ok", ok);
    return r < 0 ? modG_QCDialog::okBtnPressed() : r;
  }
  long applyBtnPressed() override {
    long r = run("apply", apply);
    return r < 0 ? modG_QCDialog::applyBtnPressed() : r;
  }
  long cancelBtnPressed() override {
    long r = run("cancel", cancel);
    return r < 0 ? modG_QCDialog::cancelBtnPressed() : r;
  }

  // -1: the base hook's turn.
  long run(const char* name, Behaviour b) {
    // Logged before the switch, so a hook that throws is still seen to have run.
    calls.push_back(name);
    switch (b) {
      case BASE: return -1;
      case ACT: return 1;
      case KEEP_OPEN: return 0;
      case THROW: throw nex_Exception("hook failed");
    }
    return 0;
  }

  // A child window of the dialog, deleted with it by FOX.
  KUITextField* field;
  long valid = 1;
  Behaviour ok = BASE, apply = BASE, cancel = BASE;
  std::vector<std::string> calls;
};

// Keeps one StepDialog for its whole life, so scripted behaviours, logged calls and the typed
// entry carry over from one activation to the next; tests reset what they depend on.
class StepForm : public modG_QCStepForm {
public:
  StepForm() : modG_QCStepForm(nullptr) {}
  // Done here while the overrides and members of StepForm still exist; in the base destructor they
  // would be gone already.
  ~StepForm() override { destroyDialogs(); }
  KUIDialog* createFirstDialog() override {
    if (!dialog) dialog = new StepDialog(this);
    return dialog;
  }
  // The reply: the field's value (reading may throw); Apply adds a marker.
  void packageUserData(const char*) override {
    // Starts a new tuple each time, so a second Apply does not add to the values of the first.
    procedureData = omu_PrimTuple('(');
    // Throws for an entry such as "abc", before anything has been sent.
    procedureData.Put(dialog->field->getFloatValue());
  }
  void packageUserDataForApply(const char* name) override {
    // Shares the value with the OK reply and appends the marker, giving for example (-2.5,
    // "apply").
    packageUserData(name);
    procedureData.Put("apply");
  }
  void unpackageUserData(const omu_PrimTuple& data) override { received.push_back(data.ToText()); }

  StepDialog* dialog = nullptr;
  std::vector<std::string> received;
};

// A kernel whose procedure asks again after each commit: it shows the form with new data.
class AskingAgainKernel : public RecordingKernel {
public:
  void procedureData(KUIForm& form, int code, const omu_PrimTuple& data) override {
    RecordingKernel::procedureData(form, code, data);
    // Only a commit is answered; an Apply, code 61, is just recorded.
    if (code != 57) return;
    omu_PrimTuple next('(');
    next.Put(2);
    // The data goes in before the form is shown. Both calls happen inside the form's own send, so
    // the form has to cope with being activated again before that send returns.
    static_cast<modG_QCStepForm&>(form).unpackageUserData(next);
    form.activate();
  }
};

class QCStep : public ::testing::Test {
protected:
  void SetUp() override {
    // The stack is one instance shared by the whole program, so modes left by another test must go
    // first.
    mmgG_ModeStack::Instance().Clear();
    // The mode that the base cancel hook cancels, seen by the kernel as "cancel edtK_Step".
    mmgG_ModeStack::Instance().Push("edtK_Step");
    form.activate();
    settle();
    ASSERT_NE(form.dialog, nullptr);
    ASSERT_TRUE(form.dialog->shown());
  }
  void TearDown() override {
    mmgG_ModeStack::Instance().Clear();
    settle();
  }
  void press(const char* button) { ASSERT_TRUE(KUIInputDriver::press(std::string("StepDB/") + button)) << button; }

  // Declared before the form, so it is built first and still there while the form is destroyed.
  RecordingKernel kernel;
  StepForm form;
};

TEST_F(QCStep, OkRunsTheHooksAndACommitReachesTheKernelWith57) {
  struct Case {
    const char* entry;
    long valid;
    Behaviour ok;
    std::vector<std::string> calls;
    std::vector<std::string> events;
    // Expected of both the dialog's shown() and the form's isActive(): the two must agree.
    bool stillShown;
    std::vector<std::string> errors;  // what the user is told
  } cases[] = {
      {"2*3+1", 1, BASE, {"CheckValid", "ok"}, {"reply modG_QCStepForm 57 (7)"}, false, {}},
      {"4", 1, ACT, {"CheckValid", "ok"}, {}, false, {}},
      {"4", 1, KEEP_OPEN, {"CheckValid", "ok"}, {}, true, {}},
      {"4", 1, THROW, {"CheckValid", "ok"}, {}, true, {"The action could not be completed:\nhook failed"}},
      // the reply cannot be made: nothing sent, and the failure is shown
      {"abc", 1, BASE, {"CheckValid", "ok"}, {}, true, {"?"}},
      {"4", 0, BASE, {"CheckValid"}, {}, true, {}},
  };
  // Lives outside the loop because the watch callback holds a reference to it; each case empties
  // it before pressing.
  std::vector<std::string> errors;
  MessageWatch messageWatch;
  messageWatch.start([&errors](const KUIMessageDialog& d) {
    if (d.getKind() == KUIMessageDialog::KIND_ERROR) errors.push_back(d.getText().text());
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + std::string(" ok=") + std::to_string(c.ok) + " valid=" + std::to_string(c.valid));
    // Needed for each case, since the one before may have closed the dialog.
    form.activate();
    settle();
    ASSERT_TRUE(KUIInputDriver::typeInto("StepDB/Value", c.entry));
    // Cleared after the activation and the typing, so what is compared comes from the press alone.
    form.dialog->calls.clear();
    kernel.events.clear();
    form.dialog->valid = c.valid;
    form.dialog->ok = c.ok;
    errors.clear();
    press("OK");
    settle();
    // A lone "?" stands for one error whose exact wording is left open; just its opening line is
    // checked.
    if (c.errors == std::vector<std::string>{"?"}) {
      ASSERT_EQ(errors.size(), 1u);
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      EXPECT_EQ(errors[0].rfind("The action could not be completed:\n", 0), 0u) << errors[0];
    } else {
      EXPECT_EQ(errors, c.errors);
    }
    while (KUIMessageDialog::shownCount() > 0) ASSERT_TRUE(KUIInputDriver::press("KUIMessageDialog/OK"));
    EXPECT_EQ(form.dialog->calls, c.calls);
    EXPECT_EQ(kernel.events, c.events);
    EXPECT_EQ(form.dialog->shown() != 0, c.stillShown);
    EXPECT_EQ(form.isActive(), c.stillShown);
    EXPECT_STREQ(form.dialog->field->getText().text(), c.entry) << "the entries stay as they were";
  }
  messageWatch.stop();
}

TEST_F(QCStep, ApplySendsWith61AndKeepsTheDialog) {
  // -(4+1)/2 is -5/2, so the reply carries -2.5. The second press sends the same again because the
  // entry stays.
  ASSERT_TRUE(KUIInputDriver::typeInto("StepDB/Value", "-(4+1)/2"));
  press("Apply");
  press("Apply");
  settle();
  EXPECT_EQ(kernel.events, (std::vector<std::string>{"reply modG_QCStepForm 61 (-2.5, \"apply\")",
                                                      "reply modG_QCStepForm 61 (-2.5, \"apply\")"}));
  EXPECT_TRUE(form.dialog->shown());
  EXPECT_EQ(form.sentCount(), 2u);

  // Two ways for an Apply to send nothing: first the hook throws, then CheckValid refuses. The
  // event count stays at 2 through both.
  form.dialog->apply = THROW;
  press("Apply");
  form.dialog->apply = BASE;
  form.dialog->valid = 0;
  press("Apply");
  EXPECT_EQ(kernel.events.size(), 2u);
  EXPECT_TRUE(form.dialog->shown());
  // The refused press ended at CheckValid; had the hook run, "apply" would be last.
  EXPECT_EQ(form.dialog->calls.back(), "CheckValid");
}

TEST_F(QCStep, CancelAndEscapeCancelTheProcedureThroughTheKernel) {
  press("Cancel");
  settle();
  // No "CheckValid" here: a cancel does not ask whether the entries are valid.
  EXPECT_EQ(form.dialog->calls, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(form.dialog->shown());
  EXPECT_EQ(kernel.events, std::vector<std::string>{"cancel edtK_Step"});
  EXPECT_EQ(mmgG_ModeStack::Instance().Depth(), 0);

  // The first cancel took the mode off, so the second round needs it again.
  mmgG_ModeStack::Instance().Push("edtK_Step");
  form.activate();
  settle();
  form.dialog->cancel = KEEP_OPEN;
  // Closing the window reaches the same cancel hook as the button.
  form.dialog->handle(form.dialog, FXSEL(SEL_CLOSE, 0), nullptr);
  EXPECT_TRUE(form.dialog->shown()) << "a cancel hook that returns 0 keeps the dialog";
  form.dialog->cancel = ACT;
  form.dialog->handle(form.dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), nullptr);
  EXPECT_FALSE(form.dialog->shown()) << "1 from the hook: the dialog goes";
  EXPECT_EQ(mmgG_ModeStack::Instance().Depth(), 1) << "the overriding hook cancelled nothing";
}

TEST_F(QCStep, ACommitThatTheProcedureAnswersWithNewDataShowsTheDialogAgain) {
  AskingAgainKernel asking;  // installed over the recording kernel for this test
  ASSERT_TRUE(KUIInputDriver::typeInto("StepDB/Value", "1"));
  press("OK");
  settle();
  // The local kernel keeps its own events; the fixture's kernel is not the one installed during
  // the press.
  EXPECT_EQ(asking.events, std::vector<std::string>{"reply modG_QCStepForm 57 (1)"});
  EXPECT_EQ(form.received, std::vector<std::string>{"(2)"});
  EXPECT_TRUE(form.dialog->shown()) << "the dialog went down before the procedure showed it again";
  EXPECT_TRUE(form.isActive());
  // The local kernel ends with this scope, while TearDown and the form's destructor are still to
  // come, so the fixture's kernel is put back first.
  kerC_Kernel::Install(&kernel);
}

TEST_F(QCStep, ADirectSendWith57EndsTheStepAnd61DoesNot) {
  // What a dialog does when the answer to one of its questions commits (no button pressed).
  form.packageUserData("");
  // Goes round the button hooks. The code alone decides: 61 leaves the dialog up, 57 takes it
  // down.
  form.sendProcedureData(61);
  EXPECT_TRUE(form.dialog->shown());
  form.sendProcedureData(57);
  settle();
  EXPECT_FALSE(form.dialog->shown());
  EXPECT_EQ(kernel.events.size(), 2u);
}

TEST(ModeStack, CancelRunsTheModesActionAndARefusalIsSeen) {
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  stack.Clear();
  RecordingKernel kernel;
  std::vector<std::string> ran;
  stack.Push("edtK_OffsetSolidMesh");
  // The action's result decides: true lets the mode be cancelled, false keeps it on the stack.
  stack.Push("select", [&] {
    ran.push_back("select");
    return true;
  });
  stack.Push("stubborn", [&] {
    ran.push_back("stubborn");
    return false;
  });
  EXPECT_EQ(stack->TopModeName(), cow_String("stubborn")) << "Instance()-> reaches the stack too";
  EXPECT_FALSE(stack.CancelTopMode());
  EXPECT_EQ(stack.Depth(), 3);
  EXPECT_TRUE(stack.Contains("stubborn"));
  // Pop takes the mode off by name without running its action, which is why "stubborn" appears
  // only once in ran.
  EXPECT_TRUE(stack.Pop("stubborn"));
  EXPECT_TRUE(stack.CancelTopMode());
  EXPECT_EQ(ran, (std::vector<std::string>{"stubborn", "select"}));
  // The refused cancel never reached the kernel.
  EXPECT_EQ(kernel.events, std::vector<std::string>{"cancel select"});
  EXPECT_EQ(stack.TopModeName(), cow_String("edtK_OffsetSolidMesh"));
  stack.Clear();
}

// The loop a dialog runs to clean the stack down to its procedure's mode.
int cancelDownTo(const cow_String& mode, int guard) {
  int cancels = 0;
  // The name is compared first, so the wanted mode itself is never cancelled. On an empty stack
  // the name is "" and CancelTopMode returns false, which ends the loop.
  while (mmgG_ModeStack::Instance()->TopModeName() != mode && mmgG_ModeStack::Instance()->CancelTopMode()) {
    // Stops a loop that would not end: with a guard of 100 it breaks on the 101st cancel.
    if (++cancels > guard) break;
  }
  return cancels;
}

TEST(ModeStack, TheCancelLoopEndsAtTheModeOnAnEmptyStackAndAtARefusal) {
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  struct Case {
    std::vector<const char*> modes;  // bottom to top; "stubborn" refuses
    // Successful cancels only. In the last case "pick" goes, "stubborn" refuses, and the count is
    // 1.
    int cancels;
    const char* top;
  } cases[] = {
      {{"edtK_OffsetShellMesh", "pick", "pick more"}, 2, "edtK_OffsetShellMesh"},
      {{"edtK_OffsetShellMesh"}, 0, "edtK_OffsetShellMesh"},
      {{"other", "pick"}, 2, ""},
      {{}, 0, ""},
      {{"edtK_OffsetShellMesh", "stubborn", "pick"}, 1, "stubborn"},
  };
  for (const Case& c : cases) {
    stack.Clear();
    for (const char* m : c.modes) {
      // Compared as strings, because comparing the pointers would not compare the text.
      if (std::string(m) == "stubborn")
        stack.Push(m, [] { return false; });
      else
        stack.Push(m);
    }
    EXPECT_EQ(cancelDownTo("edtK_OffsetShellMesh", 100), c.cancels);
    EXPECT_EQ(stack.TopModeName(), cow_String(c.top));
  }
  stack.Clear();
}

TEST(ModeStack, AnActionThatPopsItsOwnModeOrPushesAnotherLeavesTheStackRight) {
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  stack.Clear();
  stack.Push("base");
  // The action has already removed the mode when CancelTopMode resumes, which must not then pop
  // "base" as well; the depth of 1 shows that.
  stack.Push("self", [&] { return stack.Pop("self"); });
  EXPECT_TRUE(stack.CancelTopMode());
  EXPECT_EQ(stack.Depth(), 1);
  // When the action returns, "replacement" lies above "pusher". The cancel must remove "pusher"
  // and not whatever is on top, leaving "base" and "replacement".
  stack.Push("pusher", [&] {
    stack.Push("replacement");
    return true;
  });
  EXPECT_TRUE(stack.CancelTopMode());
  EXPECT_EQ(stack.Depth(), 2);
  EXPECT_EQ(stack.TopModeName(), cow_String("replacement"));
  stack.Clear();
}

// The mode manager knows each installer by its mode's name and its toolset (the one being
// built when it was made) for as long as it lives; of two alike, the one made last.
TEST(ModeInstallers, AreFoundByModeNameAndToolsetWhileTheyLive) {
  const auto PROC = mmgG_ModeInstaller::ModeType_Procedure;
  // The toolset is not passed in: the installer takes it from the toolset being built at that
  // moment, so where make() is called matters.
  auto make = [PROC](const char* name) { return new mmgG_RemoteModeInstaller(name, PROC, nullptr, nullptr, nullptr, nullptr); };
  KUIToolsetGui alpha("Alpha");
  mmgG_ModeInstaller* alphaProc = make("proc");
  mmgG_ModeInstaller* alphaOther = make("other");
  // From here on new installers belong to Beta, though alpha is still alive.
  KUIToolsetGui beta("Beta");
  mmgG_ModeInstaller* betaProc = make("proc");
  EXPECT_EQ(alphaProc->Owner(), cow_String("Alpha"));
  EXPECT_EQ(betaProc->Owner(), cow_String("Beta"));
  EXPECT_EQ(mmgG_ModeInstaller::Find("proc", "Alpha"), alphaProc);
  EXPECT_EQ(mmgG_ModeInstaller::Find("proc", "Beta"), betaProc);
  EXPECT_EQ(mmgG_ModeInstaller::Find("other", "Alpha"), alphaOther);
  // Name and toolset must both match: "other" exists, but under Alpha.
  EXPECT_EQ(mmgG_ModeInstaller::Find("other", "Beta"), nullptr);
  EXPECT_EQ(mmgG_ModeInstaller::Find("proc", "Gamma"), nullptr);
  EXPECT_EQ(mmgG_ModeInstaller::Find("", "Alpha"), nullptr);
  // A second "proc" for Beta hides betaProc without replacing it; deleting this one brings
  // betaProc back.
  mmgG_ModeInstaller* again = make("proc");
  EXPECT_EQ(mmgG_ModeInstaller::Find("proc", "Beta"), again);
  delete again;
  EXPECT_EQ(mmgG_ModeInstaller::Find("proc", "Beta"), betaProc);
  delete betaProc;
  delete alphaProc;
  EXPECT_EQ(mmgG_ModeInstaller::Find("proc", "Beta"), nullptr);
  EXPECT_EQ(mmgG_ModeInstaller::Find("proc", "Alpha"), nullptr);
  EXPECT_EQ(mmgG_ModeInstaller::Find("other", "Alpha"), alphaOther);
  // An installer stays findable until it is deleted, so none may be left behind for other tests.
  delete alphaOther;
}

}  // namespace
