#ifndef KERC_KERNEL_H
#define KERC_KERNEL_H

#include "values/cow_String.h"
#include "values/omu_PrimPath.h"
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
  // The user cancelled the step form of a running procedure; the base cancels the top mode.
  virtual void procedureCancelled(KUIForm& form);
  // The member name of the object at path: true when there is one, with its value put into
  // *value (when value is not null); *value is left alone when there is none. The base knows
  // no members.
  virtual bool answerMember(const omu_PrimPath& path, const cow_String& name, omu_PrimTuple* value);

  // Kernel to GUI: the object at path (or something below it) changed; the query proxies that
  // watch it call their clients from the event loop (qryG_Proxy).
  static void AnnounceChange(const omu_PrimPath& path);

  static void Install(kerC_Kernel* kernel);
  static kerC_Kernel* Installed();

  // Kernel to GUI: the form of that name, from the toolsets that exist (null if none answers).
  static KUIForm* FindForm(const char* formName);
  // Puts data into the procedure data of the named form; false if there is no such form.
  static bool PutProcedureData(const char* formName, const omu_PrimTuple& data);
  // Activates the named form, whether its dialog is up or not; false if there is no such form.
  static bool ActivateForm(const char* formName);
  // Hands later data of the running procedure to the named step form (its unpackageUserData),
  // whether its dialog is up or not; false if there is no such step form.
  static bool HandLaterData(const char* formName, const omu_PrimTuple& data);
};

#endif
