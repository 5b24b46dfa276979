#ifndef ACTINGKERNEL_H
#define ACTINGKERNEL_H

#include "RecordingKernel.h"

#include <functional>
#include <string>

// A recording kernel that does, when a test asks, what real kernels do and the sample kernel
// does not: it refuses a reply by failing the send that brought it, runs the procedure's own
// work while it takes a reply (handing the form new data, activating it), and activates a
// form whose dialog is up. Every reply is recorded before anything else happens to it.
class ActingKernel : public RecordingKernel {
public:
  void procedureData(KUIForm& form, int code, const omu_PrimTuple& data) override;

  // The next reply's send fails (nex_Exception with why); the ones after it go through.
  void refuseNextReply(const std::string& why = REFUSAL);

  // What the procedure does while it takes each reply, before the send returns or fails.
  std::function<void()> onReply;
  // While set, every reply's send fails.
  bool failReplies = false;
  // The text of a refusal.
  static const char* const REFUSAL;

  // The procedure puts data into the named form and activates it, whether its dialog is up
  // or not; false when no toolset has the form.
  static bool handAndActivate(const char* formName, const omu_PrimTuple& data);
  // The procedure sends the named step form later data, its dialog up or not (the host's
  // unpackageUserData); false when no toolset has such a form.
  static bool handLater(const char* formName, const omu_PrimTuple& data);

private:
  int refusals = 0;
  std::string refusal;
};

#endif
