#ifndef KUIPROCEDUREFORM_H
#define KUIPROCEDUREFORM_H

#include "toolkit/KUIForm.h"
#include "values/omu_PrimTuple.h"

// A form that works for a running kernel procedure: the procedure puts its data into
// procedureData before activating the form, and the form's reply goes back from there (the
// mode manager's step form, modG_QCStepForm, sends it to the kernel).
class KUIProcedureForm : public KUIForm {
  FXDECLARE_ABSTRACT(KUIProcedureForm)
public:
  omu_PrimTuple procedureData;

protected:
  KUIProcedureForm() = default;
  explicit KUIProcedureForm(KUIGuiObjectManager* owner) : KUIForm(owner) {}
};

#endif
