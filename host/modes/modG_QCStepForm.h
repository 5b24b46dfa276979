#ifndef MODG_QCSTEPFORM_H
#define MODG_QCSTEPFORM_H

#include "toolkit/KUIProcedureForm.h"

// A step form of a running kernel procedure (a "QC step"): the procedure puts its data into
// procedureData and activates the form by name; later data arrive through unpackageUserData.
// The form's dialog (a modG_QCDialog) has the reply packaged into procedureData
// (packageUserData, packageUserDataForApply) and sent with sendProcedureData:
//   CODE_COMMIT (57): the step is done and the procedure goes on; the form's dialog goes down
//                     before the kernel hears the reply, so the procedure may show it again;
//   CODE_APPLY (61):  the procedure acts and the dialog stays up.
// Cancelling the form (cancel) takes the dialog down and cancels the procedure through the kernel.
class modG_QCStepForm : public KUIProcedureForm {
  FXDECLARE_ABSTRACT(modG_QCStepForm)
public:
  enum { CODE_COMMIT = 57, CODE_APPLY = 61 };

  explicit modG_QCStepForm(KUIGuiObjectManager* owner);
  ~modG_QCStepForm() override;

  KUIDialog* createFirstDialog() override = 0;
  KUIDialog* getNextDialog(KUIDialog* previous) override;
  // Leaves the reply in procedureData; the base leaves procedureData as it is.
  virtual void packageUserData(const char* name);
  // The procedure sends new data.
  virtual void unpackageUserData(const omu_PrimTuple& data) = 0;
  // The reply for Apply; the base packages as for a commit.
  virtual void packageUserDataForApply(const char* name);

  // Sends procedureData to the running procedure with code (57 or 61, see above).
  void sendProcedureData(unsigned int code);
  // Number of sendProcedureData calls so far (the dialog tells a hook that sent from one that did not).
  unsigned long sentCount() const { return sends; }

  long cancel(FXObject* sender, FXSelector sel) override;

protected:
  modG_QCStepForm() = default;

private:
  unsigned long sends = 0;
};

#endif
