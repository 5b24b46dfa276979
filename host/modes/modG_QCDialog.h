#ifndef MODG_QCDIALOG_H
#define MODG_QCDIALOG_H

#include "toolkit/KUIDataDialog.h"

class KUIForm;
class modG_QCStepForm;

// The dialog of a QC step form. Its action buttons run the hooks:
//   OK (and Yes): CheckValid, then okBtnPressed;   Apply: CheckValid, then applyBtnPressed;
//   Cancel (and No, Dismiss, Escape, the close box): cancelBtnPressed.
// A hook returns 1 when it has acted and 0 to keep the dialog open as it is (entries intact).
// The base hooks: CheckValid accepts; okBtnPressed packages the reply and sends it with 57;
// applyBtnPressed packages it for Apply and sends it with 61; cancelBtnPressed cancels the form.
// After an OK hook returned 1 without sending anything, the form is deactivated (the dialog goes).
// An exception from a hook is reported on stderr and counts as 0: it never reaches the event loop.
class modG_QCDialog : public KUIDataDialog {
  FXDECLARE(modG_QCDialog)
public:
  modG_QCDialog(KUIForm* form, const atr_String& title, FXuint buttons, FXuint options = 0, FXint x = 0,
                FXint y = 0, FXint w = 0, FXint h = 0);
  ~modG_QCDialog() override;

  virtual long CheckValid();
  virtual long okBtnPressed();
  virtual long applyBtnPressed();
  virtual long cancelBtnPressed();

  void actionPressed(FXuint button) override;

  KUIForm* getForm() const { return form; }
  // The form as a step form, or null.
  modG_QCStepForm* getStepForm() const;

protected:
  modG_QCDialog() = default;

private:
  long runHook(long (modG_QCDialog::*hook)());
  KUIForm* form = nullptr;
};

#endif
