#include "RecordingKernel.h"
#include "toolkit/KUIForm.h"

RecordingKernel::RecordingKernel() { kerC_Kernel::Install(this); }

RecordingKernel::~RecordingKernel() { kerC_Kernel::Install(nullptr); }

void RecordingKernel::procedureStarted(const cow_String& procedure, const cow_String& toolset, bool) {
  events.push_back("start " + procedure.Str() + " on " + toolset.Str());
  starts.push_back(procedure.Str());
}

void RecordingKernel::procedureData(KUIForm& form, int code, const omu_PrimTuple& data) {
  events.push_back("reply " + std::string(form.getClassName()) + " " + std::to_string(code) + " " + data.ToText());
}

void RecordingKernel::modeCancelled(const cow_String& mode) { events.push_back("cancel " + mode.Str()); }
