#ifndef RECORDINGKERNEL_H
#define RECORDINGKERNEL_H

#include "modes/kerC_Kernel.h"

#include <map>
#include <string>
#include <vector>

// A kernel for tests: installs itself for its lifetime and records what reaches it,
// one readable line per event ("start edtK_EditNode on Mesh Editor").
class RecordingKernel : public kerC_Kernel {
public:
  RecordingKernel();
  ~RecordingKernel() override;
  void procedureStarted(const cow_String& procedure, const cow_String& toolset, bool remote) override;
  void procedureData(KUIForm& form, int code, const omu_PrimTuple& data) override;
  void modeCancelled(const cow_String& mode) override;
  // Answers the members set here (query proxies ask through it).
  bool answerMember(const omu_PrimPath& path, const cow_String& name, omu_PrimTuple* value) override;
  void setMember(const omu_PrimPath& path, const char* name, const omu_PrimTuple& value);
  void removeMember(const omu_PrimPath& path, const char* name);

  std::vector<std::string> events;
  std::vector<std::string> starts;  // procedure names only
  std::map<std::string, omu_PrimTuple> members;  // by "path.name"
};

#endif
