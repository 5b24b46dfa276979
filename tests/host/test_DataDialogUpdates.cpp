// The data dialog's periodic updates: armed while shown, gone when hidden, and off for a dialog
// that turns them off (shown or not). The timeout is driven by hand: no test waits for it.
#include "zor_test_support.h"

#include "toolkit/KUIDataDialog.h"
#include "toolkit/KUIUpdateTicker.h"

#include <gtest/gtest.h>

namespace {

class CountingDialog : public KUIDataDialog {
public:
  CountingDialog() : KUIDataDialog(nullptr, atr_String::Format("%s", "Counting"), KUIDialog::BUTTON_DISMISS) {}
  void processUpdates() override { ++updates; }
  using KUIDataDialog::setPeriodicUpdates;
  int updates = 0;
};

bool armed(KUIDataDialog& d) { return d.getUpdateTicker()->armed(); }

void tick(KUIDataDialog& d) { d.getUpdateTicker()->handle(&zorTestApp(), FXSEL(SEL_TIMEOUT, KUIUpdateTicker::ID_TICK), nullptr); }

TEST(DataDialogUpdates, ATimeoutRunsTheUpdateAndRearmsOnlyWhilePeriodicUpdatesAreOn) {
  CountingDialog dialog;
  dialog.create();
  EXPECT_TRUE(dialog.hasPeriodicUpdates());
  dialog.show();
  EXPECT_TRUE(armed(dialog));
  const int shownUpdates = dialog.updates;
  EXPECT_GE(shownUpdates, 1) << "showing runs a first update";
  tick(dialog);
  EXPECT_EQ(dialog.updates, shownUpdates + 1);
  EXPECT_TRUE(armed(dialog));

  dialog.setPeriodicUpdates(false);
  EXPECT_FALSE(armed(dialog)) << "turning them off takes the armed timeout away";
  tick(dialog);  // one already on its way still updates, and arms nothing
  EXPECT_EQ(dialog.updates, shownUpdates + 2);
  EXPECT_FALSE(armed(dialog));
  dialog.hide();
  dialog.show();
  EXPECT_FALSE(armed(dialog)) << "showing again arms nothing";
  EXPECT_EQ(dialog.updates, shownUpdates + 3) << "the first update on showing still runs";

  dialog.setPeriodicUpdates(true);
  EXPECT_TRUE(armed(dialog)) << "turning them on while shown arms the timeout";
  dialog.hide();
  EXPECT_FALSE(armed(dialog));
  dialog.setPeriodicUpdates(true);
  EXPECT_FALSE(armed(dialog)) << "a hidden dialog arms nothing";
}

}  // namespace
