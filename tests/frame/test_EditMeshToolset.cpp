// The Edit Mesh toolset: registrations, menu entry, toolbox button, getForm, activation, teardown.
#include "InstallerLog.h"
#include "zor_test_support.h"

#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIForm.h"
#include "toolkit/KUIMenuCommand.h"
#include "toolkit/KUIToolButton.h"
#include "modes/mmgG_ModeFactory.h"

#include <gtest/gtest.h>

namespace {

// Gives each test an initialized module and a built toolset. Initialize and finalize calls must
// stay balanced: a test that finalizes in its body initializes again, so that TearDown's finalize
// has a partner. The finalize destroys the toolset, so the toolset pointer dangles afterwards
// until it is fetched again through Instance().
class EditMeshToolset : public ::testing::Test {
protected:
  void SetUp() override {
    edtG_initialize(count);
    toolset = &omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  }
  void TearDown() override { edtG_finalize(count); }
  int count = 0;
  edtG_EditMeshToolsetGui* toolset = nullptr;
};

TEST_F(EditMeshToolset, IsOneObjectNamedMeshEditorAnsweringTheToolsetMetaclass) {
  EXPECT_EQ(&omi_Singleton<edtG_EditMeshToolsetGui>::Instance(), toolset);
  EXPECT_EQ(omi_SingletonBase<edtG_EditMeshToolsetGui>::instance, toolset);
  EXPECT_STREQ(toolset->getName().text(), "Mesh Editor");
  EXPECT_STREQ(toolset->getClassName(), "KUIToolsetGui");
}

TEST_F(EditMeshToolset, RegistersTheModeFactoryUnderEdtUntilItIsDestroyed) {
  const modC_ModeFactory* factory = &toolset->getModeFactory();
  EXPECT_EQ(omi_Singleton<mmgG_ModeFactory>::Instance().Find("edt"), factory);
  edtG_finalize(count);
  // The manager's factory singleton can still be asked after the teardown; only the toolset's own
  // entry is gone from it.
  EXPECT_EQ(omi_Singleton<mmgG_ModeFactory>::Instance().Find("edt"), nullptr);
  edtG_initialize(count);  // for TearDown
}

TEST_F(EditMeshToolset, HoldsSixteenProcedureInstallersInTableOrder) {
  const char* const expected[16] = {
      "edtK_CreateNode",   "edtK_EditNode",     "edtK_DeleteNode",    "edtK_AdjustMidSideNode",
      "edtK_CreateElement", "edtK_FlipNormal",  "edtK_DeleteElement", "edtK_CollapseEdge",
      "edtK_SplitQuad",    "edtK_MergeTris",    "edtK_MergeNodes",    "edtK_SwapDiagonal",
      "edtK_OrientMesh",   "edtK_SplitEdge",    "edtK_OffsetSolidMesh", "edtK_OffsetShellMesh"};
  // SetUp has already built a toolset, before any log was listening. It is torn down here so that
  // the rebuild below reports its constructions to the log.
  edtG_finalize(count);
  InstallerLog log;
  edtG_initialize(count);
  // This Instance() call, not edtG_initialize, builds the new toolset, and it replaces the pointer
  // left over from the destroyed one.
  toolset = &omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  EXPECT_EQ(log.of("construct"), std::vector<std::string>(expected, expected + 16));
  for (const char* name : expected) {
    mmgG_RemoteModeInstaller* installer = toolset->findInstaller(name);
    ASSERT_NE(installer, nullptr) << name;
    EXPECT_EQ(installer->Type(), 0) << name;
    EXPECT_TRUE(installer->IsRemote()) << name;
    EXPECT_EQ(installer->Owner().Str(), "Mesh Editor") << name;
  }
  // This name belongs to the Mesh Refiner toolset: a lookup does not reach into another toolset's
  // installers.
  EXPECT_EQ(toolset->findInstaller("mrfK_RefinePartMeshProc"), nullptr);
}

TEST_F(EditMeshToolset, DestructionTakesTheFormsFirstThenTheInstallersLastToFirst) {
  InstallerLog log;
  // 99 means that no installer has been destroyed yet. The first Destroyed event overwrites it
  // with the number of forms left, and later events leave it alone. Forms that outlived the first
  // installer would show as a count above 0, and a teardown with no events would leave 99; both
  // fail the check for 0.
  size_t formsLeftAtFirstInstaller = 99;
  log.onEvent = [&](mmgG_ModeInstaller::Event e, const mmgG_ModeInstaller&) {
    // The observer runs while edtG_finalize is destroying the toolset, so forms() is read from an
    // object in mid-destruction. The form list must therefore still exist when the installers go.
    if (e == mmgG_ModeInstaller::Destroyed && formsLeftAtFirstInstaller == 99)
      formsLeftAtFirstInstaller = toolset->forms().size();
  };
  std::vector<std::string> reversed;
  for (int i = edtG_EditMeshToolsetGui::installers.size() - 1; i >= 0; --i)
    reversed.push_back(edtG_EditMeshToolsetGui::installers.name(i));
  edtG_finalize(count);
  EXPECT_EQ(log.of("destroy"), reversed);
  EXPECT_EQ(formsLeftAtFirstInstaller, 0u);
  // Only balances TearDown's finalize. No Instance() follows, so TearDown has no toolset to
  // destroy.
  edtG_initialize(count);
}

TEST_F(EditMeshToolset, ActivateThenDeactivateLeavesTheFactoryFlagFalse) {
  EXPECT_FALSE(toolset->getModeFactory().isActivated());
  toolset->activate();
  EXPECT_TRUE(toolset->getModeFactory().isActivated());
  toolset->deactivate();
  EXPECT_FALSE(toolset->getModeFactory().isActivated());
}

TEST_F(EditMeshToolset, MenuEntryEditActivatesTheEditMeshForm) {
  FXMenuPane pane(zorTestApp().getDialogOwner());
  toolset->createMenuItems(&pane);
  FXWindow* entry = KUIAliasMap::instance()->resolve("Edit Mesh Tools");
  ASSERT_NE(entry, nullptr);
  KUIMenuCommand* command = dynamic_cast<KUIMenuCommand*>(entry);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->getParent(), &pane);
  EXPECT_STREQ(command->getText().text(), "Edit...");
  EXPECT_EQ(command->getTarget(), static_cast<FXObject*>(toolset->getForm("edtG_EditMeshForm")));
  // Message id 0 matches the FXSEL(SEL_COMMAND, 0) with which the other tests open a form
  // directly.
  EXPECT_EQ(command->getSelector(), 0u);
  // entry and command dangle after this call; only the pane, which the test owns, may still be
  // used.
  edtG_finalize(count);  // the toolset takes its menu entry with it
  EXPECT_EQ(pane.numChildren(), 0);
  edtG_initialize(count);
}

TEST_F(EditMeshToolset, ToolboxButtonHasOnlyATooltipAndTheToolsetIcon) {
  // No createMenuItems call is needed first: the button is there once the toolset is built.
  FXWindow* widget = KUIAliasMap::instance()->resolve("Edit Mesh Toolbox/Edit Mesh");
  ASSERT_NE(widget, nullptr);
  KUIToolButton* button = dynamic_cast<KUIToolButton*>(widget);
  ASSERT_NE(button, nullptr);
  EXPECT_STREQ(button->getText().text(), "");
  EXPECT_STREQ(button->getTipText().text(), "Edit Mesh");
  EXPECT_EQ(button->getIcon(), toolset->getToolboxIcon());
  EXPECT_EQ(button->getTarget(), static_cast<FXObject*>(toolset->getForm("edtG_EditMeshForm")));
  EXPECT_EQ(button->getSelector(), 0u);
  ASSERT_NE(toolset->getToolboxIcon(), nullptr);
  EXPECT_EQ(toolset->getToolboxIcon()->getWidth(), 24);
  EXPECT_EQ(toolset->getToolboxIcon()->getHeight(), 24);
}

}  // namespace
