/*
 * Lets a test make a reply fail, or act during it, after the base class has recorded it.
 */
#include "ActingKernel.h"

#include "values/nex_Exception.h"

const char* const ActingKernel::REFUSAL = "the kernel refuses the reply";

void ActingKernel::procedureData(KUIForm& form, int code, const omu_PrimTuple& data) {
  RecordingKernel::procedureData(form, code, data);
  // Runs before the refusal check, so a hook that calls refuseNextReply makes this same reply
  // fail.
  if (onReply) onReply();
  if (refusals > 0) {
    --refusals;
    throw nex_Exception(refusal);
  }
  if (failReplies) throw nex_Exception(REFUSAL);
}

void ActingKernel::refuseNextReply(const std::string& why) {
  // Set, not added: two calls before a reply refuse only one.
  refusals = 1;
  refusal = why;
}

bool ActingKernel::handAndActivate(const char* formName, const omu_PrimTuple& data) {
  return kerC_Kernel::PutProcedureData(formName, data) && kerC_Kernel::ActivateForm(formName);
}

bool ActingKernel::handLater(const char* formName, const omu_PrimTuple& data) {
  return kerC_Kernel::HandLaterData(formName, data);
}
