// An idle host wakes up only for dialogs that follow something between events: of the module's
// dialogs, the chooser (the current viewport's displayed type) arms the toolkit's periodic
// update while shown; the tip, both offset dialogs and the Edit Nodes dialog (whose
// coordinates follow the query's change notices) arm nothing.
#include "RecordingKernel.h"
#include "zor_test_support.h"

#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "modes/kerC_Kernel.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIDataDialog.h"
#include "toolkit/KUIForm.h"
#include "toolkit/KUIUpdateTicker.h"
#include "values/omu_PrimTuple.h"

#include <gtest/gtest.h>

namespace {

omu_PrimTuple offsetFlags(bool solid) {
  omu_PrimTuple t('(', 3);
  t.Put(solid);
  t.Put(false);
  t.Put(false);
  return t;
}

omu_PrimTuple nodeData() {
  omu_PrimTuple t('(', 14);
  for (int v : {0, 3, 0, 5, 5, 0, 5, 5, 0, 1, 0, 1, 0, 1}) t.Put(v);
  return t;
}

struct IdleRow {
  const char* form;
  const char* dialogClass;
  bool withData;
  omu_PrimTuple (*data)();
  bool periodic;
};

TEST(IdleUpdates, OnlyTheChooserArmsAPeriodicUpdateWhileShown) {
  RecordingKernel kernel;
  sesG_SessionState::Instance().SetDisplayedType("Part");
  sesG_SessionState::Instance().SetCurrentPartIsOrphanMesh(true);
  int count = 0;
  edtG_initialize(count);
  edtG_EditMeshToolsetGui& toolset = omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  toolset.activate();
  const IdleRow rows[] = {
      {"edtG_EditMeshForm", "edtG_EditMeshDB", false, nullptr, true},
      {"edtG_CreateElemTipForm3", "edtG_CreateElemTipDB", false, nullptr, false},
      {"edtG_OffsetMeshForm", "edtG_OffsetMeshDB", true, [] { return offsetFlags(true); }, false},
      {"edtG_OffsetMeshForm", "edtG_OffsetShellMeshDB", true, [] { return offsetFlags(false); }, false},
      {"edtG_EditNodesForm", "edtG_EditNodesDB", true, nodeData, false},
  };
  for (const IdleRow& row : rows) {
    SCOPED_TRACE(row.dialogClass);
    KUIForm* form = toolset.getForm(row.form);
    ASSERT_NE(form, nullptr);
    if (row.withData) kerC_Kernel::PutProcedureData(row.form, row.data());
    form->handle(nullptr, FXSEL(SEL_COMMAND, 0), nullptr);
    settle();
    auto* dialog = dynamic_cast<KUIDataDialog*>(form->currentDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->getClassName(), row.dialogClass);
    EXPECT_TRUE(dialog->shown());
    EXPECT_EQ(dialog->hasPeriodicUpdates(), row.periodic);
    EXPECT_EQ(dialog->getUpdateTicker()->armed(), row.periodic);
    form->deactivate();
    settle();
    EXPECT_FALSE(dialog->getUpdateTicker()->armed()) << "a closed dialog leaves nothing armed";
  }
  toolset.deactivate();
  edtG_finalize(count);
  settle();
}

}  // namespace
