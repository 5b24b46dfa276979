// The Mesh Refiner toolset: its installers, their activation order and their teardown.
#include "InstallerLog.h"

#include "refiner/mrfG_Initialize.h"
#include "refiner/mrfG_MeshRefinerToolsetGui.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The remote procedures in construction order. The local mode is left out, since findInstaller and
// activation do not cover it; tests that need it add it by hand.
const std::vector<std::string> remoteOrder = {"mrfK_RefinePartMeshProc", "mrfK_OrphanTetMeshProc",
                                               "mrfK_SetGlobalSizeProc", "mrfK_RemoveGlobalSizeProc",
                                               "mrfK_OrphanMeshCleanProc"};

class MeshRefinerToolset : public ::testing::Test {
protected:
  void SetUp() override {
    mrfG_initialize(count);
    toolset = &omi_Singleton<mrfG_MeshRefinerToolsetGui>::Instance();
  }
  void TearDown() override { mrfG_finalize(count); }
  int count = 0;
  // As a member, the log exists before SetUp runs and until after TearDown, so it catches the
  // constructions made in SetUp. A log created in a test body would miss them.
  InstallerLog log;
  mrfG_MeshRefinerToolsetGui* toolset = nullptr;
};

TEST_F(MeshRefinerToolset, RegistersTheLocalModeThenFiveProcedures) {
  // The local mode is constructed first, ahead of the procedures.
  std::vector<std::string> expected = {"mrfG_MeshRefinerForm"};
  expected.insert(expected.end(), remoteOrder.begin(), remoteOrder.end());
  EXPECT_EQ(log.of("construct"), expected);
  EXPECT_STREQ(toolset->getName().text(), "Mesh Refiner");
  EXPECT_EQ(&omi_Singleton<mrfG_MeshRefinerToolsetGui>::Instance(), toolset);
  for (const std::string& name : remoteOrder) {
    mmgG_RemoteModeInstaller* installer = toolset->findInstaller(name.c_str());
    ASSERT_NE(installer, nullptr) << name;
    EXPECT_EQ(installer->Type(), 0);
    EXPECT_EQ(installer->Owner().Str(), "Mesh Refiner");
  }
  EXPECT_EQ(toolset->findInstaller("mrfG_MeshRefinerForm"), nullptr) << "the local mode is not a procedure";
}

TEST_F(MeshRefinerToolset, ActivationReachesTheFiveProceduresInOrderAndNeverTheLocalMode) {
  toolset->activate();
  EXPECT_EQ(log.of("activate"), remoteOrder);
  toolset->deactivate();
  // Deactivation runs in the same forward order as activation; only destruction is reversed.
  EXPECT_EQ(log.of("deactivate"), remoteOrder);
  for (const std::string& name : remoteOrder) EXPECT_FALSE(toolset->findInstaller(name.c_str())->IsActive());
}

TEST_F(MeshRefinerToolset, DestructionTakesTheProceduresLastToFirstThenTheLocalMode) {
  std::vector<std::string> expected(remoteOrder.rbegin(), remoteOrder.rend());
  expected.push_back("mrfG_MeshRefinerForm");
  // Destroys the toolset, so the fixture's pointer must not be used after this line.
  mrfG_finalize(count);
  EXPECT_EQ(log.of("destroy"), expected);
  // Gives TearDown's finalize its partner; the toolset itself is not rebuilt.
  mrfG_initialize(count);
}

}  // namespace
