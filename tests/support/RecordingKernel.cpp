/*
 * Turns kernel callbacks into text lines a test can compare, and answers member queries from a map
 * the test fills. Construction installs the object and destruction installs null, whichever kernel
 * was there before, so lifetimes should not overlap. Setting, removing and answering must build
 * the same "path.name" key.
 */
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

bool RecordingKernel::answerMember(const omu_PrimPath& path, const cow_String& name, omu_PrimTuple* value) {
  auto it = members.find(path.ToText() + "." + name.Str());
  if (it == members.end()) return false;
  // A caller may pass null to ask only whether the member exists.
  if (value) *value = it->second;
  return true;
}

void RecordingKernel::setMember(const omu_PrimPath& path, const char* name, const omu_PrimTuple& value) {
  members[path.ToText() + "." + name] = value;
}

void RecordingKernel::removeMember(const omu_PrimPath& path, const char* name) {
  members.erase(path.ToText() + "." + name);
}
