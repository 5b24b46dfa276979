#ifndef EDTG_EDITNODESFORM_H
#define EDTG_EDITNODESFORM_H

#include "modes/modG_QCStepForm.h"

class edtG_EditNodesDB;

// The GUI side of the kernel procedure edtK_EditNode. The procedure hands it a 14-element data
// tuple describing the nodes it edits; the form keeps a copy, shows the Edit Nodes dialog and
// hands the dialog's reply (one or seven elements) back through procedureData.
class edtG_EditNodesForm : public modG_QCStepForm {
  FXDECLARE(edtG_EditNodesForm)
public:
  explicit edtG_EditNodesForm(KUIGuiObjectManager* owner);
  ~edtG_EditNodesForm() override;

  // Keeps the data, makes the dialog on the first call, takes down what it left open (a new
  // moment, also while it is up), loads it and returns it.
  KUIDialog* createFirstDialog() override;
  // Both put the dialog's reply into procedureData; the name is not used.
  void packageUserData(const char* name) override;
  void packageUserDataForApply(const char* name) override;
  // Keeps a non-empty tuple and reloads the dialog (from the data kept before when empty).
  void unpackageUserData(const omu_PrimTuple& data) override;

  // Shows the dialog again as it is, without loading it: a commit the kernel refused took it down.
  void reshowDialog();

  // The last non-empty data tuple from the procedure.
  const omu_PrimTuple& getSavedData() const { return savedData; }
  edtG_EditNodesDB* getDialog() const { return dialog; }

protected:
  edtG_EditNodesForm();
  // Forgets the dialog when it goes, whoever deletes it; the next activation makes another.
  void dialogGone(KUIDialog* dialog) override;

private:
  edtG_EditNodesForm(const edtG_EditNodesForm&) = delete;
  edtG_EditNodesForm& operator=(const edtG_EditNodesForm&) = delete;
  void packageReply();

  omu_PrimTuple savedData;
  edtG_EditNodesDB* dialog = nullptr;  // made on first activation, kept while it lives (the form's dialog list owns it)
};

#endif
