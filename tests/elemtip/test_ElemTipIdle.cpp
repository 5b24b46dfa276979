// An idle host does not wake up for the element tip: its picture changes only when the form
// asks for another, so the shown tip arms no periodic update, while the chooser (which follows
// the current viewport) does.
#include "zor_test_support.h"

#include "editmesh/edtG_EditMeshForm.h"
#include "elemtip/edtG_CreateElemTipDB.h"
#include "elemtip/edtG_CreateElemTipForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "toolkit/KUIUpdateTicker.h"

#include <gtest/gtest.h>

namespace {

bool armed(KUIDialog* dialog) {
  auto* data = dynamic_cast<KUIDataDialog*>(dialog);
  return data && data->getUpdateTicker() && data->getUpdateTicker()->armed();
}

TEST(ElemTipIdle, AShownTipArmsNoPeriodicUpdateWhileTheChooserDoes) {
  int count = 0;
  edtG_initialize(count);
  edtG_EditMeshToolsetGui& toolset = omi_Singleton<edtG_EditMeshToolsetGui>::Instance();

  KUIForm* tipForm = toolset.getForm("edtG_CreateElemTipForm5");
  ASSERT_EQ(tipForm, toolset.getCreateElemTipForm());
  tipForm->handle(nullptr, FXSEL(SEL_COMMAND, 0), nullptr);
  settle();
  edtG_CreateElemTipDB* tip = toolset.getCreateElemTipForm()->getTipDialog();
  ASSERT_TRUE(tip && tip->shown());
  EXPECT_FALSE(tip->hasPeriodicUpdates());
  EXPECT_FALSE(armed(tip));
  toolset.getForm("edtG_CreateElemTipForm9");
  EXPECT_EQ(tip->getPictureLabel()->getIcon(), tip->getTipIcon(9)) << "a new number shows at once, without a timer";
  EXPECT_FALSE(armed(tip));

  edtG_EditMeshForm* chooserForm = toolset.getEditMeshForm();
  chooserForm->handle(nullptr, FXSEL(SEL_COMMAND, 0), nullptr);
  settle();
  KUIDialog* chooser = chooserForm->currentDialog();
  ASSERT_TRUE(chooser && chooser->shown());
  EXPECT_TRUE(armed(chooser));

  edtG_finalize(count);
  settle();
}

}  // namespace
