// A host may unload the module's tools and load them again in one process: after a full
// teardown, a second edtG_initialize builds a toolset that works as the first did.
#include "RecordingKernel.h"
#include "zor_test_support.h"

#include "editmesh/edtG_EditMeshDB.h"
#include "editmesh/edtG_EditMeshForm.h"
#include "elemtip/edtG_CreateElemTipDB.h"
#include "elemtip/edtG_CreateElemTipForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "automation/KUIInputDriver.h"
#include "modes/mmgG_ModeFactory.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIMenuCommand.h"
#include "toolkit/KUIToolsetGui.h"

#include <gtest/gtest.h>

namespace {

// One life of the module as a host leads it: initialize, the toolset with its menu entry,
// the chooser opened from the entry and committed on Node/Create, the tip form asked for by
// name and shown, then the teardown. Returns what reached the kernel.
std::vector<std::string> oneLife(int& count) {
  RecordingKernel kernel;
  edtG_initialize(count);
  edtG_EditMeshToolsetGui& toolset = omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  FXMenuPane pane(zorTestApp().getDialogOwner());
  pane.create();
  toolset.createMenuItems(&pane);
  toolset.activate();
  EXPECT_EQ(omi_Singleton<mmgG_ModeFactory>::Instance().Find("edt"), &toolset.getModeFactory());
  const edtG_EditMeshToolsetGui::InstallerTable& installers = edtG_EditMeshToolsetGui::installers;
  for (int i = 0; i < installers.size(); ++i)
    EXPECT_NE(toolset.findInstaller(installers.name(i)), nullptr) << installers.name(i);

  auto* entry = dynamic_cast<KUIMenuCommand*>(KUIAliasMap::instance()->resolve("Edit Mesh Tools"));
  EXPECT_NE(entry, nullptr);
  if (entry) KUIInputDriver::chooseMenuEntry(entry);
  settle();
  auto* chooser = dynamic_cast<edtG_EditMeshDB*>(toolset.getEditMeshForm()->currentDialog());
  EXPECT_TRUE(chooser && chooser->shown());
  if (chooser) {
    EXPECT_TRUE(KUIInputDriver::click(chooser->getActionButton(KUIDialog::BUTTON_OK)));
    settle();
  }

  edtG_CreateElemTipForm* tipForm = toolset.getCreateElemTipForm();
  EXPECT_EQ(toolset.getForm("edtG_CreateElemTipForm7"), tipForm);
  tipForm->handle(nullptr, FXSEL(SEL_COMMAND, 0), nullptr);
  settle();
  edtG_CreateElemTipDB* tip = tipForm->getTipDialog();
  EXPECT_TRUE(tip && tip->shown());
  if (tip) {
    EXPECT_EQ(tip->getPictureLabel()->getIcon(), tip->getTipIcon(7));
  }

  toolset.deactivate();
  edtG_finalize(count);
  EXPECT_EQ(omi_SingletonBase<edtG_EditMeshToolsetGui>::instance, nullptr);
  EXPECT_EQ(omi_Singleton<mmgG_ModeFactory>::Instance().Find("edt"), nullptr);
  EXPECT_EQ(pane.numChildren(), 0) << "the toolset takes its menu entry with it";
  EXPECT_EQ(KUIAliasMap::instance()->resolve("Edit Mesh Tools"), nullptr);
  return kernel.events;
}

TEST(Reinitialize, ASecondInitializeAfterAFullTeardownBuildsAToolsetThatWorksAsTheFirst) {
  sesG_SessionState::Instance().SetDisplayedType("Part");
  sesG_SessionState::Instance().SetCurrentPartIsOrphanMesh(true);
  const int toolsetsBefore = static_cast<int>(KUIToolsetGui::Toolsets().size());
  const int dialogsBefore = KUIDialog::liveCount();
  int count = 0;
  const std::vector<std::string> first = oneLife(count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(static_cast<int>(KUIToolsetGui::Toolsets().size()), toolsetsBefore);
  EXPECT_EQ(KUIDialog::liveCount(), dialogsBefore) << "the first life left dialogs behind";

  const std::vector<std::string> second = oneLife(count);
  EXPECT_EQ(count, 0);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "start edtK_CreateNode on Mesh Editor");
  EXPECT_EQ(second, first);
  EXPECT_EQ(KUIDialog::liveCount(), dialogsBefore) << "the second life left dialogs behind";
}

}  // namespace
