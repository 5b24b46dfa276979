#ifndef KERC_KERNEL_H
#define KERC_KERNEL_H

#include "values/cow_String.h"
#include "values/omu_PrimTuple.h"

class KUIForm;

// The seam between the GUI and the kernel. The host hands the installed kernel every
// procedure start, every reply a form sends and every mode cancel; the kernel uses the
// static operations to put data into a form and to activate a form by name.
class kerC_Kernel {
public:
  virtual ~kerC_Kernel();

  // A mode installer started procedure (remote) or a local mode; toolset names its owner.
  virtual void procedureStarted(const cow_String& procedure, const cow_String& toolset, bool remote) = 0;
  // A form sent data (code 57 commits, 61 keeps the dialog open).
  virtual void procedureData(KUIForm& form, int code, const omu_PrimTuple& data) = 0;
  // The mode on top of the stack was cancelled.
  virtual void modeCancelled(const cow_String& mode);

  static void Install(kerC_Kernel* kernel);
  static kerC_Kernel* Installed();

  // Kernel to GUI: the form of that name, from the toolsets that exist (null if none answers).
  static KUIForm* FindForm(const char* formName);
  // Puts data into the procedure data of the named form; false if there is no such form.
  static bool PutProcedureData(const char* formName, const omu_PrimTuple& data);
  // Activates the named form; false if there is no such form.
  static bool ActivateForm(const char* formName);
};

#endif
