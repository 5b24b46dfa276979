#ifndef EDTG_CREATEELEMTIPFORM_H
#define EDTG_CREATEELEMTIPFORM_H

#include "toolkit/KUIForm.h"

class edtG_CreateElemTipDB;

// The form behind the element tip dialog. The host asks the toolset for
// "edtG_CreateElemTipForm<n>"; the toolset passes n here and returns this form.
class edtG_CreateElemTipForm : public KUIForm {
  FXDECLARE(edtG_CreateElemTipForm)
public:
  explicit edtG_CreateElemTipForm(KUIGuiObjectManager* owner);

  // Remembers n and shows it at once in a dialog that exists.
  void setTipNumber(int n);
  int getTipNumber() const { return tipNumber; }
  edtG_CreateElemTipDB* getTipDialog() const { return tipDialog; }

  KUIDialog* createFirstDialog() override;

protected:
  edtG_CreateElemTipForm() = default;
  void dialogGone(KUIDialog* dialog) override;

private:
  edtG_CreateElemTipDB* tipDialog = nullptr;  // made on first activation and kept while it lives (the form's dialog list owns it)
  int tipNumber = 0;
};

#endif
