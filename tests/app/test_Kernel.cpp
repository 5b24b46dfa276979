// The simulated kernel behind the host's kernel seam, with the module's two toolsets.
#include "zor_test_support.h"

#include "zorC_TrafficLog.h"
#include "zorK_CreateElementProcedure.h"
#include "zorK_EditNodeProcedure.h"
#include "zorK_ImmediateProcedure.h"
#include "zorK_Kernel.h"

#include "editnodes/edtG_EditNodesForm.h"
#include "elemtip/edtG_CreateElemTipDB.h"
#include "elemtip/edtG_CreateElemTipForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"
#include "refiner/mrfG_MeshRefinerToolsetGui.h"

#include "modes/mmgG_ModeInstaller.h"
#include "modes/mmgG_ModeStack.h"
#include "toolkit/KUIToolsetGui.h"
#include "values/omu_PrimTuple.h"

#include <gtest/gtest.h>

namespace {

// Drives a zorK_Kernel through the mode installers of two toolsets and checks the traffic log, the
// running procedures and the mode stack against one another. The Kernel fixture clears the mode
// stack, installs the kernel and initializes the toolsets before a test starts procedures by name;
// teardown shuts the kernel down before it finalizes them. Tests that need other procedures hand
// the fixture another registry: an empty one, or one whose edtK_EditNode is a ListeningProcedure
// that records what reaches it. The mode stack, the toolsets and that record are shared by the
// whole process, so state can outlive a test.
typedef std::vector<std::string> Lines;

// Hears the data its form (the Edit Nodes form) sends it and ends on a commit.
class ListeningProcedure : public zorK_Procedure {
public:
  using zorK_Procedure::zorK_Procedure;
  // Neither finishes nor activates a form, so the procedure stays in running() while a test sends
  // it replies.
  void start(zorK_Kernel&) override {}
  bool ownsForm(const KUIForm& form) const override { return isForm(form, "edtG_EditNodesForm"); }
  void receive(zorK_Kernel& kernel, KUIForm& form, int code, const omu_PrimTuple& data) override {
    // Recorded before the finish below, so the committing reply is in the list too. A reply of 0
    // and 1.5 with code 61 reads "edtG_EditNodesForm 61 (0, 1.5)".
    heard.push_back(std::string(form.getClassName()) + " " + std::to_string(code) + " " + data.ToText());
    if (code == 57) kernel.finish(*this);
  }
  // The kernel's activateAgain() arrives here with activate true, the data requested by
  // handDataDuringNextReply() with false; the two texts let a test tell them apart.
  bool handAgain(zorK_Kernel&, bool activate) override {
    heard.push_back(activate ? "hand again, activate" : "hand again, later data");
    return true;
  }
  // Static because the registry makes the procedure and the test holds no pointer to it; the lines
  // also have to outlive a run that has ended.
  static Lines heard;
};
Lines ListeningProcedure::heard;

class Kernel : public ::testing::Test {
protected:
  explicit Kernel(zorK_ProcedureRegistry registry = zorK_ProcedureRegistry::standard())
      : kernel(log, std::move(registry), zorK_ModelDatabase::standard()) {}

  void SetUp() override {
    // The stack is a singleton: a mode left by an earlier test would count in Depth() and could be
    // the one TopModeName() gives.
    mmgG_ModeStack::Instance().Clear();
    kernel.install();
    edtG_initialize(count);
    // Both toolsets are singletons that the fixture only borrows; it deletes neither.
    editMesh = &omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
    refiner = &omi_Singleton<mrfG_MeshRefinerToolsetGui>::Instance();
  }
  void TearDown() override {
    // Some tests end with a procedure still running. It is ended here, while the toolsets and
    // their forms are still initialized.
    kernel.shutdown();
    edtG_finalize(count);
    settle();
  }

  // Starts a procedure as the GUI does, through its installer, looked up in the mesh editor first
  // and then in the refiner.
  void start(const char* procedure) {
    mmgG_RemoteModeInstaller* installer = editMesh->findInstaller(procedure);
    if (!installer) installer = refiner->findInstaller(procedure);
    // A fatal assertion leaves only this helper; the calling test runs on after it.
    ASSERT_NE(installer, nullptr) << procedure;
    installer->start();
    settle();
  }
  edtG_CreateElemTipForm* tipForm() const { return editMesh->getCreateElemTipForm(); }

  int count = 0;
  // Declared before kernel, which is constructed with it: members are built in this order and
  // destroyed in reverse, so the log is there for the kernel's whole life.
  zorC_TrafficLog log;
  zorK_Kernel kernel;
  edtG_EditMeshToolsetGui* editMesh = nullptr;
  mrfG_MeshRefinerToolsetGui* refiner = nullptr;
};

TEST_F(Kernel, EveryProcedureIsLoggedWithItsToolsetAndEndsAtOnceUnlessItWaits) {
  struct Case {
    const char* procedure;
    const char* toolset;
  } cases[] = {
      {"edtK_CreateNode", "Mesh Editor"},
      {"edtK_DeleteNode", "Mesh Editor"},          {"edtK_AdjustMidSideNode", "Mesh Editor"},
      {"edtK_FlipNormal", "Mesh Editor"},          {"edtK_DeleteElement", "Mesh Editor"},
      {"edtK_CollapseEdge", "Mesh Editor"},        {"edtK_SplitQuad", "Mesh Editor"},
      {"edtK_MergeTris", "Mesh Editor"},           {"edtK_MergeNodes", "Mesh Editor"},
      {"edtK_SwapDiagonal", "Mesh Editor"},        {"edtK_OrientMesh", "Mesh Editor"},
      {"edtK_SplitEdge", "Mesh Editor"},           {"mrfK_RefinePartMeshProc", "Mesh Refiner"},
      {"mrfK_OrphanTetMeshProc", "Mesh Refiner"},  {"mrfK_SetGlobalSizeProc", "Mesh Refiner"},
      {"mrfK_RemoveGlobalSizeProc", "Mesh Refiner"}, {"mrfK_OrphanMeshCleanProc", "Mesh Refiner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    size_t before = log.lines().size();
    start(c.procedure);
    EXPECT_EQ(Lines(log.lines().begin() + before, log.lines().end()),
              (Lines{std::string("start ") + c.procedure + " on " + c.toolset, std::string("end ") + c.procedure}));
    EXPECT_EQ(mmgG_ModeStack::Instance().Depth(), 0);
    EXPECT_TRUE(kernel.running().empty());
  }
}

TEST_F(Kernel, CreateElementShowsTheTipOfTheChosenShapeUntilItIsCancelled) {
  // Set before the start, which activates the form with this number at its end: 7 gives
  // edtG_CreateElemTipForm7.
  kernel.setElementShape(7);
  start("edtK_CreateElement");
  EXPECT_EQ(log.lines(), (Lines{"start edtK_CreateElement on Mesh Editor", "activate edtG_CreateElemTipForm7"}));
  EXPECT_EQ(kernel.running(), Lines{"edtK_CreateElement"});
  EXPECT_EQ(mmgG_ModeStack::Instance().TopModeName(), cow_String("edtK_CreateElement"));
  ASSERT_TRUE(tipForm()->isActive());
  ASSERT_NE(tipForm()->getTipDialog(), nullptr);
  EXPECT_TRUE(tipForm()->getTipDialog()->shown());
  EXPECT_EQ(tipForm()->getTipDialog()->getTipNumber(), 7);

  // The cancel goes to the mode stack, not to the kernel, which must still hear of it, log it and
  // drop the procedure from running().
  EXPECT_TRUE(mmgG_ModeStack::Instance().CancelTopMode());
  settle();
  EXPECT_EQ(log.lines().back(), "cancel edtK_CreateElement");
  EXPECT_FALSE(tipForm()->isActive());
  // The dialog is hidden, not deleted: the form still hands it out after the cancel.
  EXPECT_FALSE(tipForm()->getTipDialog()->shown());
  EXPECT_TRUE(kernel.running().empty());
}

TEST_F(Kernel, AStartCancelsTheProcedureThatRunsFirst) {
  kernel.setElementShape(2);
  start("edtK_CreateElement");
  // No start is needed for this to show: with the procedure running, the new shape activates the
  // form at once, which gives the third log line.
  kernel.setElementShape(11);
  // Starting the procedure that already runs is no exception: the old run is cancelled first, and
  // the new one takes shape 11, which is still set.
  start("edtK_CreateElement");
  start("edtK_DeleteNode");
  EXPECT_EQ(log.lines(), (Lines{"start edtK_CreateElement on Mesh Editor", "activate edtG_CreateElemTipForm2",
                                "activate edtG_CreateElemTipForm11",  // the running one shows the new shape
                                "cancel edtK_CreateElement", "start edtK_CreateElement on Mesh Editor",
                                "activate edtG_CreateElemTipForm11", "cancel edtK_CreateElement",
                                "start edtK_DeleteNode on Mesh Editor", "end edtK_DeleteNode"}));
  EXPECT_EQ(mmgG_ModeStack::Instance().Depth(), 0);
  EXPECT_FALSE(tipForm()->isActive());
}

TEST_F(Kernel, ALocalModeIsLoggedAndLeftToTheGui) {
  // Hides the fixture's pointer of the same name. Declared before the installer, it also outlives
  // it.
  KUIToolsetGui refiner("Mesh Refiner");  // installers made now belong to it
  mmgG_ModeInstaller local("mrfG_MeshRefinerForm", mmgG_ModeInstaller::ModeType_Local, nullptr, nullptr, nullptr,
                           nullptr);
  local.start();
  EXPECT_EQ(log.lines(), Lines{"start mrfG_MeshRefinerForm on Mesh Refiner (local mode)"});
  // A local mode is on the mode stack but is no procedure of the kernel, so the two disagree here
  // on purpose.
  EXPECT_TRUE(kernel.running().empty());
  EXPECT_EQ(mmgG_ModeStack::Instance().TopModeName(), cow_String("mrfG_MeshRefinerForm"));
}

TEST_F(Kernel, FormsItCannotReachAreLogged) {
  omu_PrimTuple data('(', 2);
  data.Put(1);
  data.Put(2.5);
  // A form that cannot be reached gives false and a log line, not an exception.
  EXPECT_FALSE(kernel.activateForm("edtG_NoSuchForm"));
  EXPECT_FALSE(kernel.handData("edtG_NoSuchForm", data));
  EXPECT_FALSE(kernel.handData("edtG_CreateElemTipForm3", data)) << "the tip form takes no procedure data";
  EXPECT_EQ(log.lines(), (Lines{"activate edtG_NoSuchForm (no such form)",
                                "data edtG_NoSuchForm (no such procedure form) (1, 2.5)",
                                "data edtG_CreateElemTipForm3 (no such procedure form) (1, 2.5)"}));
}

class KernelWithListener : public Kernel {
protected:
  // Static because it is called for the base class's constructor argument, before this object
  // exists.
  static zorK_ProcedureRegistry registry() {
    zorK_ProcedureRegistry r = zorK_ProcedureRegistry::standard();
    // Takes the place of the standard class under the same name, so the toolset's own installer
    // starts the listener.
    r.add("edtK_EditNode", zorK_ProcedureRegistry::of<ListeningProcedure>());
    return r;
  }
  // The record is shared by the whole process; without the clear, lines of an earlier test would
  // stand before this one's.
  KernelWithListener() : Kernel(registry()) { ListeningProcedure::heard.clear(); }
};

TEST_F(KernelWithListener, RepliesGoToTheProcedureThatOwnsTheFormThatSentThem) {
  KUIForm* nodesForm = editMesh->getEditNodesForm();
  ASSERT_NE(nodesForm, nullptr);
  start("edtK_EditNode");
  omu_PrimTuple reply('(', 2);
  reply.Put(0);
  reply.Put(1.5);
  kernel.procedureData(*nodesForm, 61, reply);
  EXPECT_EQ(kernel.running(), Lines{"edtK_EditNode"}) << "61 keeps the procedure going";
  // 57 would end the procedure had it come from its own form. The kernel looks at the sender
  // before the procedure sees the code.
  kernel.procedureData(*tipForm(), 57, reply);
  EXPECT_EQ(kernel.running(), Lines{"edtK_EditNode"}) << "a form the procedure does not own commits nothing";
  kernel.procedureData(*nodesForm, 57, reply);
  EXPECT_EQ(ListeningProcedure::heard, (Lines{"edtG_EditNodesForm 61 (0, 1.5)", "edtG_EditNodesForm 57 (0, 1.5)"}));
  EXPECT_EQ(log.lines(),
            (Lines{"start edtK_EditNode on Mesh Editor", "reply edtG_EditNodesForm 61 (0, 1.5)",
                   "reply edtG_CreateElemTipForm 57 (0, 1.5)",
                   "refused reply edtG_CreateElemTipForm 57 (no procedure of this form runs)",
                   "reply edtG_EditNodesForm 57 (0, 1.5)", "end edtK_EditNode"}));
  EXPECT_EQ(mmgG_ModeStack::Instance().Depth(), 0);

  // A reply for the finished procedure reaches nobody, not even a new run of another one.
  kernel.setElementShape(4);
  start("edtK_CreateElement");
  // A procedure does run here, so the refusal rests on whose form sent the reply, not on an idle
  // kernel.
  kernel.procedureData(*nodesForm, 57, reply);
  EXPECT_EQ(ListeningProcedure::heard.size(), 2u);
  EXPECT_EQ(log.lines().back(), "refused reply edtG_EditNodesForm 57 (no procedure of this form runs)");
  EXPECT_EQ(kernel.running(), Lines{"edtK_CreateElement"});
}

// What real kernels do, on request: one reply refused (its send fails and nothing acts on it),
// the form's data handed again while the next reply is taken, the form activated again.
TEST_F(KernelWithListener, OnRequestItRefusesAReplyAndHandsDataAgain) {
  KUIForm* nodesForm = editMesh->getEditNodesForm();
  ASSERT_NE(nodesForm, nullptr);
  EXPECT_FALSE(kernel.activateAgain()) << "nothing runs";
  start("edtK_EditNode");
  omu_PrimTuple reply('(', 1);
  reply.Put(0);
  // Holds for one reply: the same reply sent again after the catch is taken.
  kernel.refuseNextReply();
  try {
    kernel.procedureData(*nodesForm, 61, reply);
    // Reached only if nothing was thrown. It records a failure and throws nothing itself, so the
    // catch below cannot hide it.
    ADD_FAILURE() << "the send was taken";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), zorK_Kernel::REFUSAL);
  }
  EXPECT_TRUE(ListeningProcedure::heard.empty()) << "nothing acted on the refused reply";
  kernel.procedureData(*nodesForm, 61, reply);
  // The next reply is received first and the data handed after it: "61 (0)", then "hand again,
  // later data". The reply after that one brings no data, as the request is used up.
  kernel.handDataDuringNextReply();
  kernel.procedureData(*nodesForm, 61, reply);
  kernel.procedureData(*nodesForm, 61, reply);
  EXPECT_TRUE(kernel.activateAgain());
  kernel.handDataDuringNextReply();
  // The commit uses up the request although no data follows, so the 61 of the new run below is
  // heard alone.
  kernel.procedureData(*nodesForm, 57, reply);  // ends it: no data after that
  start("edtK_EditNode");
  kernel.procedureData(*nodesForm, 61, reply);  // the request was the last reply's
  EXPECT_EQ(ListeningProcedure::heard,
            (Lines{"edtG_EditNodesForm 61 (0)", "edtG_EditNodesForm 61 (0)", "hand again, later data",
                   "edtG_EditNodesForm 61 (0)", "hand again, activate", "edtG_EditNodesForm 57 (0)",
                   "edtG_EditNodesForm 61 (0)"}));
  EXPECT_EQ(log.lines().at(1), "reply edtG_EditNodesForm 61 (0)");
  EXPECT_EQ(log.lines().at(2), "refused reply edtG_EditNodesForm 61 (the kernel refuses it on request)");
  kernel.shutdown();
  EXPECT_FALSE(kernel.activateAgain()) << "nothing runs";
}

class KernelWithoutProcedures : public Kernel {
protected:
  // The toolsets still have their installers, so a mode can start whose name the empty registry
  // does not know.
  KernelWithoutProcedures() : Kernel(zorK_ProcedureRegistry()) {}
};

TEST_F(KernelWithoutProcedures, AProcedureItHasNoClassForIsLoggedAndLeavesTheStack) {
  start("edtK_SplitEdge");
  // There is no "end" line, as no procedure ever ran, yet the mode must come off the stack or it
  // would stay on top.
  EXPECT_EQ(log.lines(), (Lines{"start edtK_SplitEdge on Mesh Editor", "unknown procedure edtK_SplitEdge"}));
  EXPECT_EQ(mmgG_ModeStack::Instance().Depth(), 0);
}

TEST(ProcedureRegistry, KnowsTheProceduresOfBothToolsetsAndTakesReplacements) {
  zorK_ProcedureRegistry r = zorK_ProcedureRegistry::standard();
  std::vector<std::string> names = r.names();
  // Fatal, because names[15] below is read without a bounds check.
  ASSERT_EQ(names.size(), 21u);
  EXPECT_EQ(names.front(), "edtK_CreateNode");
  EXPECT_EQ(names[15], "edtK_OffsetShellMesh");
  EXPECT_EQ(names.back(), "mrfK_OrphanMeshCleanProc");
  // The made object lives only to the end of the statement, so the cast pointer is compared with
  // null and not kept.
  EXPECT_NE(dynamic_cast<zorK_CreateElementProcedure*>(r.make("edtK_CreateElement").get()), nullptr);
  EXPECT_NE(dynamic_cast<zorK_EditNodeProcedure*>(r.make("edtK_EditNode").get()), nullptr);
  EXPECT_NE(dynamic_cast<zorK_ImmediateProcedure*>(r.make("edtK_DeleteNode").get()), nullptr);
  // An unknown name gives null, which the caller has to check before use.
  EXPECT_EQ(r.make("edtK_NoSuchProcedure"), nullptr);

  r.add("edtK_EditNode", zorK_ProcedureRegistry::of<ListeningProcedure>());
  EXPECT_NE(dynamic_cast<ListeningProcedure*>(r.make("edtK_EditNode").get()), nullptr);
  // The name comes from the registry entry, not from the class: ListeningProcedure has none of its
  // own.
  EXPECT_EQ(r.make("edtK_EditNode")->name(), "edtK_EditNode");
  EXPECT_EQ(r.names(), names) << "a replacement keeps its place";
}

}  // namespace
