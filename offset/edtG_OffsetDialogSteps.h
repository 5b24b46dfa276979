#ifndef EDTG_OFFSETDIALOGSTEPS_H
#define EDTG_OFFSETDIALOGSTEPS_H

#include "values/atr_String.h"
#include "values/omu_PrimTuple.h"

#include <fx.h>

#include <functional>
#include <string>

class edtG_OffsetMeshForm;
class edtG_WarningWithBackupDB;

// The steps both offset dialogs take the same way around their own checks: reading the
// procedure's flags, showing an error or a note, committing, cancelling, and guarding the
// warning dialog's callback.
class edtG_OffsetDialogSteps {
public:
  // Reads the procedure's flags into the two; an empty or unreadable tuple changes nothing.
  static void readFlags(const omu_PrimTuple& data, bool& noDirection, bool& hasSharpEdges);
  // True for an empty error; else shows it over owner and gives false.
  static bool passes(FXWindow* owner, const atr_String& error);
  // Whether a set of that name exists in form (none without a form).
  static std::function<bool(const std::string&)> nameTakenIn(edtG_OffsetMeshForm* form);
  // Creates the warning dialog's window again and shows text in it.
  static void showNote(edtG_WarningWithBackupDB* warning, const char* text);
  // Packs the values and commits them; gives what okBtnPressed gives on success.
  static long commit(edtG_OffsetMeshForm* form);
  // Hides the warning and cancels the form's procedure.
  static long cancel(edtG_WarningWithBackupDB* warning, edtG_OffsetMeshForm* form);
  // Runs step for the warning dialog's button; an error is shown over owner, never thrown.
  static void guardWarningClosed(FXWindow* owner, const std::function<void()>& step);
};

#endif
