#ifndef KUIDATADIALOG_H
#define KUIDATADIALOG_H

#include "toolkit/KUIDialog.h"

class KUIGuiMode;
class KUIUpdateTicker;

// A dialog that works for a mode (a form). OK and Apply commit to the mode, Cancel,
// No and Dismiss cancel it. While the dialog is shown the toolkit runs processUpdates
// after every event the dialog handles and, unless the dialog turned periodic updates off,
// every 100 ms on a re-armed timeout (its ticker, so the dialog adds no message identifier to
// the toolkit dialog's).
class KUIDataDialog : public KUIDialog {
  FXDECLARE(KUIDataDialog)
public:
  enum { ID_LAST = KUIDialog::ID_LAST };

  KUIDataDialog(KUIGuiMode* mode, const atr_String& title, FXuint buttons, FXuint options = 0, FXint x = 0,
                FXint y = 0, FXint w = 0, FXint h = 0);
  ~KUIDataDialog() override;

  virtual void processUpdates();

  void actionPressed(FXuint button) override;

  KUIGuiMode* getMode() const { return mode; }
  // The timeout target that runs the updates while the dialog is shown.
  KUIUpdateTicker* getUpdateTicker() const { return ticker; }
  // Called by the mode when it goes before this dialog.
  void modeGone() { mode = nullptr; }
  bool hasPeriodicUpdates() const { return periodicUpdates; }

  // Runs processUpdates of this dialog now (never re-entered, exceptions kept in).
  void runUpdates();
  // Runs the updates of every shown data dialog; of the one window belongs to.
  static void updateShownDialogs();
  static void updateDialogOf(FXWindow* window);

protected:
  KUIDataDialog();
  void shownChanged(bool shown) override;
  // A dialog with nothing that changes between events turns the 100 ms timeout off, so that
  // an idle host does not wake up for it.
  void setPeriodicUpdates(bool on);

private:
  KUIGuiMode* mode = nullptr;
  KUIUpdateTicker* ticker = nullptr;
  bool updating = false;
  bool periodicUpdates = true;
};

#endif
