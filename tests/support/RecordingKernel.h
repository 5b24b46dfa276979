#ifndef RECORDINGKERNEL_H
#define RECORDINGKERNEL_H

#include "modes/kerC_Kernel.h"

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

  std::vector<std::string> events;
  std::vector<std::string> starts;  // procedure names only
};

#endif
