// The offset dialogs against a kernel that does what real ones do: it activates the form while
// a dialog of it is up, refuses a commit by failing its send, and shows the form anew while it
// takes a reply. Each activation is a new start of the dialog with the flags it brings, and
// nothing the earlier start left open can send anything; a refused commit leaves the dialog
// up again as it was.
#include "OffsetSteps.h"

#include "offset/edtG_OffsetChecks.h"

#include <functional>

namespace {

const char* const FORM = "edtG_OffsetMeshForm";

// What the user leaves open before the procedure activates the form again: a note or an error.
struct OpenMoment {
  const char* what;
  const char* prefix;
  std::vector<OffsetStep> steps;  // before OK, from a show with sharp edges
  bool note;                      // OK brings up a note, else an error
};

class OffsetKernelMoments : public OffsetDialogFixture {
protected:
  static std::vector<OpenMoment> moments() {
    return {
        {"solid, the sharp-edge warning", SOLID, {typed("Total thickness", "2")}, true},
        {"solid, the zero-thickness note", SOLID, {typed("Total thickness", "0")}, true},
        {"solid, an error", SOLID, {typed("Total thickness", "abc")}, false},
        {"shell, the sharp-edge warning", SHELL, {typed("Specify initial offset", "0.5")}, true},
        {"shell, an error", SHELL, {typed("Specify initial offset", "")}, false},
    };
  }
  static bool isSolid(const char* prefix) { return std::string(prefix) == SOLID; }
  // The alias path of the "Continue" of the dialog's warning.
  static std::string continuePath(const char* prefix) {
    return std::string(isSolid(prefix) ? "edtG_OffsetMeshDB" : "edtG_OffsetShellMeshDB") +
           "edtG_WarningWithBackupDB/Continue";
  }
  KUIDialog* dialogOf(const char* prefix) const {
    if (isSolid(prefix)) return form->getSolidDialog();
    return form->getShellDialog();
  }
  // The warning dialog's callback, as its "Continue" button calls it.
  void continueFrom(const char* prefix) {
    if (isSolid(prefix))
      edtG_OffsetMeshDB::onWarningClosed(form->getSolidDialog(), edtG_WarningWithBackupDB::ID_CONTINUE);
    else
      edtG_OffsetShellMeshDB::onWarningClosed(form->getShellDialog(), edtG_WarningWithBackupDB::ID_CONTINUE);
    settle();
  }
  // Brings the moment up in a dialog opened with sharp edges reported.
  KUIDialog* bringUp(const OpenMoment& m) {
    KUIDialog* dialog = isSolid(m.prefix) ? static_cast<KUIDialog*>(openSolid(false, true)) : openShell(false, true);
    if (!dialog) return nullptr;
    perform(m.prefix, m.steps);
    messages.clear();
    press(std::string(m.prefix) + "OK");
    EXPECT_EQ(warningOf(m.prefix)->shown(), m.note);
    EXPECT_EQ(KUIMessageDialog::shownCount(), m.note ? 0 : 1);
    kernel.events.clear();
    return dialog;
  }
};

// The procedure puts new flags (no direction, no sharp edges) and activates the form while the
// dialog is up with a note or an error: the dialog starts over with those flags, the note and
// the error are gone, a "Continue" of the old note sends nothing, and OK sends what the new
// flags allow.
TEST_F(OffsetKernelMoments, ActivatedWhileUpTheDialogStartsOverWithTheNewFlags) {
  for (const OpenMoment& m : moments()) {
    SCOPED_TRACE(m.what);
    KUIDialog* dialog = bringUp(m);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ActingKernel::handAndActivate(FORM, flags(isSolid(m.prefix), true, false)));
    settle();

    EXPECT_EQ(form->currentDialog(), dialog) << "the same dialog, reused";
    EXPECT_TRUE(dialog->shown());
    EXPECT_FALSE(warningOf(m.prefix)->shown());
    EXPECT_EQ(warningOf(m.prefix)->id(), 0u) << "no note window whose buttons could be pressed";
    EXPECT_EQ(KUIMessageDialog::shownCount(), 0) << "the error went with its moment";
    EXPECT_FALSE(KUIInputDriver::answerMessage("OK"));
    EXPECT_EQ(field(std::string(m.prefix) + "Total thickness")->getText(), "") << "the entries start over";
    EXPECT_FALSE(widget<FXWindow>(std::string(m.prefix) + "Brown")->shown()) << "no choice of direction now";
    continueFrom(m.prefix);
    EXPECT_TRUE(replies().empty()) << "the old note's Continue sends nothing";

    // The new start's own OK: no sharp edges now, so no warning; the direction is -1.
    if (isSolid(m.prefix)) {
      type(std::string(SOLID) + "Total thickness", "2");
      press(std::string(SOLID) + "OK");
      EXPECT_EQ(replies(), std::vector<std::string>{commit("(-1, 2, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, '')")});
    } else {
      type(std::string(SHELL) + "Specify initial offset", "0.5");
      press(std::string(SHELL) + "OK");
      EXPECT_EQ(replies(), std::vector<std::string>{commit("(-1, 0, 1, 1, 0.5, 0, 0, 0, 0, 0, 0, 0, '')")});
    }
    EXPECT_FALSE(dialog->shown());
    EXPECT_FALSE(warningOf(m.prefix)->shown());
    closeMessages();
    messages.clear();
    kernel.events.clear();
    mmgG_ModeStack::Instance().Clear();
  }
}

// One run activates the form while the other kind's dialog is up with its note (a kernel that
// starts the other procedure without taking the form down first): the dialog of the new run
// takes the place of the old one, and the old note can send neither dialog's values.
TEST_F(OffsetKernelMoments, TheOtherKindActivatedOverAnOpenDialogTakesItsPlace) {
  const struct {
    const char* what;
    const char* from;
    const char* to;
    std::vector<OffsetStep> steps;
    const char* badEntry;  // typed into the new dialog, which its own OK refuses
    const char* refusal;
  } rows[] = {
      {"shell to solid", SHELL, SOLID, {typed("Specify initial offset", "0.5")}, "Total thickness",
       "The total thickness entry is invalid."},
      {"solid to shell", SOLID, SHELL, {typed("Total thickness", "2")}, "Specify initial offset",
       "The initial offset entry is invalid."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    KUIDialog* old = isSolid(row.from) ? static_cast<KUIDialog*>(openSolid(false, true)) : openShell(false, true);
    ASSERT_NE(old, nullptr);
    perform(row.from, row.steps);
    press(std::string(row.from) + "OK");
    ASSERT_TRUE(warningOf(row.from)->shown());
    kernel.events.clear();

    mmgG_ModeStack::Instance().Push(isSolid(row.to) ? edtG_OffsetMeshDB::PROCEDURE : edtG_OffsetShellMeshDB::PROCEDURE);
    ASSERT_TRUE(ActingKernel::handAndActivate(FORM, flags(isSolid(row.to), false, false)));
    settle();
    KUIDialog* now = dialogOf(row.to);
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->shown());
    EXPECT_EQ(form->currentDialog(), now);
    EXPECT_FALSE(old->shown()) << "the old dialog went";
    EXPECT_FALSE(warningOf(row.from)->shown());
    EXPECT_EQ(warningOf(row.from)->id(), 0u);

    type(std::string(row.to) + row.badEntry, "abc");
    continueFrom(row.from);
    EXPECT_TRUE(replies().empty()) << "the old note sends neither dialog's values";
    messages.clear();
    press(std::string(row.to) + "OK");
    EXPECT_EQ(messages, std::vector<std::string>{row.refusal});
    EXPECT_TRUE(replies().empty());
    closeMessages();
    press(std::string(row.to) + "Cancel");
    messages.clear();
    kernel.events.clear();
    mmgG_ModeStack::Instance().Clear();
  }
}

// The kernel refuses the commit by failing its send, from OK or from a note's "Continue": the
// user is told, and the dialog is up again with every entry as typed, the form active, its
// procedure data as before the press; the same press then sends the same values.
TEST_F(OffsetKernelMoments, ARefusedCommitLeavesTheDialogUpAsItWas) {
  const struct {
    const char* what;
    const char* prefix;
    bool sharpEdges;
    std::vector<OffsetStep> steps;
    bool throughNote;  // OK brings up the sharp-edge warning; its Continue commits
    std::string failure;
    const char* tuple;
  } rows[] = {
      {"solid, OK", SOLID, false, {typed("Total thickness", "2"), typed("Number of layers", "3")}, false,
       "The action could not be completed:\nthe kernel refuses the reply", "(0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')"},
      {"solid, Continue", SOLID, true, {typed("Total thickness", "2"), ticked("Create set btn")}, true,
       "The offset values could not be sent: the kernel refuses the reply",
       "(0, 2, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 'OffsetElements-1')"},
      {"shell, OK", SHELL, false,
       {typed("Number of layers", "2"), typed("Total thickness", "1.5"), typed("Specify initial offset", "0")}, false,
       "The action could not be completed:\nthe kernel refuses the reply",
       "(0, 1.5, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, '')"},
      {"shell, Continue", SHELL, true, {typed("Specify initial offset", "0.5")}, true,
       "The offset values could not be sent: the kernel refuses the reply",
       "(0, 0, 1, 1, 0.5, 0, 0, 0, 0, 0, 0, 0, '')"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    KUIDialog* dialog =
        isSolid(row.prefix) ? static_cast<KUIDialog*>(openSolid(false, row.sharpEdges)) : openShell(false, row.sharpEdges);
    ASSERT_NE(dialog, nullptr);
    perform(row.prefix, row.steps);
    if (row.throughNote) {
      press(std::string(row.prefix) + "OK");
      ASSERT_TRUE(warningOf(row.prefix)->shown());
    }
    const omu_PrimTuple data = form->procedureData;  // the flags, or the sharp-edge request sent
    const std::vector<std::string> typed = entries(row.prefix);
    messages.clear();
    kernel.events.clear();
    kernel.refuseNextReply();
    if (row.throughNote)
      press(continuePath(row.prefix));
    else
      press(std::string(row.prefix) + "OK");

    EXPECT_EQ(replies(), std::vector<std::string>{commit(row.tuple)}) << "the kernel had it, and refused it";
    EXPECT_EQ(messages, std::vector<std::string>{row.failure});
    EXPECT_TRUE(dialog->shown()) << "no procedure waits without its dialog";
    EXPECT_TRUE(form->isActive());
    EXPECT_EQ(form->currentDialog(), dialog);
    EXPECT_EQ(entries(row.prefix), typed);
    EXPECT_EQ(form->procedureData, data) << "as before the press, not the refused values";
    EXPECT_FALSE(warningOf(row.prefix)->shown());
    closeMessages();

    press(std::string(row.prefix) + "OK");
    EXPECT_EQ(replies(), (std::vector<std::string>{commit(row.tuple), commit(row.tuple)}));
    EXPECT_FALSE(dialog->shown()) << "taken this time";
    messages.clear();
    kernel.events.clear();
    mmgG_ModeStack::Instance().Clear();
  }
}

// While it takes the commit it then refuses, the procedure shows the form anew with other
// flags: that new start is what stays up, not the refused one brought back over it.
TEST_F(OffsetKernelMoments, AFormShownAnewDuringARefusedCommitStaysAsTheProcedureShowedIt) {
  edtG_OffsetMeshDB* solid = openSolid();
  ASSERT_NE(solid, nullptr);
  type(std::string(SOLID) + "Total thickness", "2");
  kernel.onReply = [this] { ActingKernel::handAndActivate(FORM, flags(true, true, false)); };
  kernel.refuseNextReply();
  press(std::string(SOLID) + "OK");
  kernel.onReply = nullptr;
  EXPECT_TRUE(solid->shown());
  EXPECT_TRUE(solid->hasNoDirection());
  EXPECT_EQ(field(std::string(SOLID) + "Total thickness")->getText(), "") << "the new start";
  EXPECT_EQ(form->procedureData, flags(true, true, false));
  closeMessages();
}

}  // namespace
