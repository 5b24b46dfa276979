#ifndef KUIPROCEDUREFORM_H
#define KUIPROCEDUREFORM_H

#include "toolkit/KUIForm.h"
#include "values/omu_PrimTuple.h"

// A form that works for a running kernel procedure: the procedure puts its data into
// procedureData before activating the form, and the form sends its reply back from there.
class KUIProcedureForm : public KUIForm {
  FXDECLARE_ABSTRACT(KUIProcedureForm)
public:
  omu_PrimTuple procedureData;

  // Sends procedureData to the kernel: 57 commits, 61 keeps the dialog open.
  void sendProcedureData(int code);

protected:
  KUIProcedureForm() = default;
  explicit KUIProcedureForm(KUIGuiObjectManager* owner) : KUIForm(owner) {}
};

#endif
