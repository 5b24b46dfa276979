/*
 * Holds the one installed kernel and carries its calls to the forms. PutProcedureData,
 * ActivateForm and HandLaterData each look the form up by name through FindForm, which asks the
 * existing toolsets in turn and takes the first answer.
 */
#include "modes/kerC_Kernel.h"
#include "modes/mmgG_ModeStack.h"
#include "modes/modG_QCStepForm.h"
#include "query/qryG_Proxy.h"
#include "toolkit/KUIForm.h"
#include "toolkit/KUIProcedureForm.h"
#include "toolkit/KUIToolsetGui.h"

namespace {
kerC_Kernel*& installed() {
  static kerC_Kernel* kernel = nullptr;
  return kernel;
}
}

kerC_Kernel::~kerC_Kernel() {
  // Only the kernel that is still installed clears the pointer, so destroying an old kernel after
  // its successor was installed leaves the successor in place.
  if (installed() == this) installed() = nullptr;
}

void kerC_Kernel::modeCancelled(const cow_String&) {}

void kerC_Kernel::procedureCancelled(KUIForm&) { mmgG_ModeStack::Instance().CancelTopMode(); }

bool kerC_Kernel::answerMember(const omu_PrimPath&, const cow_String&, omu_PrimTuple*) { return false; }

void kerC_Kernel::AnnounceChange(const omu_PrimPath& path) { qryG_Proxy::NotifyChange(path); }

void kerC_Kernel::Install(kerC_Kernel* kernel) { installed() = kernel; }

kerC_Kernel* kerC_Kernel::Installed() { return installed(); }

KUIForm* kerC_Kernel::FindForm(const char* formName) {
  FXString name(formName ? formName : "");
  for (KUIToolsetGui* toolset : KUIToolsetGui::Toolsets())
    if (KUIForm* form = toolset->getForm(name)) return form;
  return nullptr;
}

bool kerC_Kernel::PutProcedureData(const char* formName, const omu_PrimTuple& data) {
  // dynamic_cast passes null through, so the one test below covers both a missing form and a form
  // of another kind.
  KUIProcedureForm* form = dynamic_cast<KUIProcedureForm*>(FindForm(formName));
  if (!form) return false;
  form->procedureData = data;
  return true;
}

bool kerC_Kernel::ActivateForm(const char* formName) {
  KUIForm* form = FindForm(formName);
  if (!form) return false;
  form->activate();
  return true;
}

bool kerC_Kernel::HandLaterData(const char* formName, const omu_PrimTuple& data) {
  modG_QCStepForm* form = dynamic_cast<modG_QCStepForm*>(FindForm(formName));
  if (!form) return false;
  form->unpackageUserData(data);
  return true;
}
