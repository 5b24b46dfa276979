#ifndef EDTG_WARNINGWITHBACKUPDB_H
#define EDTG_WARNINGWITHBACKUPDB_H

#include "toolkit/KUIDialog.h"

// A small non-modal warning: the warning icon, a text its owner gives, and the buttons
// "Go Back" and "Continue". Pressing either hides the dialog, destroys its window and then
// calls that button's callback (if any) with its client data and the button's identifier,
// so the callback may create and show the dialog again at once. The owner calls create()
// before every showMessage.
class edtG_WarningWithBackupDB : public KUIDialog {
  FXDECLARE(edtG_WarningWithBackupDB)
public:
  // The identifiers of the two buttons, which the callbacks receive.
  enum { ID_GO_BACK = 59, ID_CONTINUE = 63 };

  typedef void (*Callback)(void* data, unsigned int id);

  edtG_WarningWithBackupDB(Callback goBackCallback, void* goBackData, Callback continueCallback, void* continueData,
                           FXWindow* owner);
  ~edtG_WarningWithBackupDB() override;

  long onButton(FXObject*, FXSelector, void*);

  // Shows the dialog with text, sized to fit it.
  void showMessage(const atr_String& text);
  // A warning, with the text it shows.
  const char* getMessageKind() const override;
  FXString getMessageText() const override;

  FXLabel* getMessageLabel() const { return messageLabel; }

protected:
  edtG_WarningWithBackupDB();

private:
  edtG_WarningWithBackupDB(const edtG_WarningWithBackupDB&) = delete;
  edtG_WarningWithBackupDB& operator=(const edtG_WarningWithBackupDB&) = delete;

  void registerAliases(FXWindow* owner);
  void createContents();

  Callback goBackCallback = nullptr;
  void* goBackData = nullptr;
  Callback continueCallback = nullptr;
  void* continueData = nullptr;
  FXLabel* messageLabel = nullptr;
};

#endif
