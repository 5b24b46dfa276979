#ifndef EDTG_OFFSETMESHFORM_H
#define EDTG_OFFSETMESHFORM_H

#include "modes/modG_QCStepForm.h"
#include "values/atr_String.h"
#include "values/omu_PrimTuple.h"

class edtG_OffsetLayersDB;
class edtG_OffsetMeshDB;
class edtG_OffsetShellMeshDB;

// The form of the two offset procedures, "edtK_OffsetSolidMesh" and "edtK_OffsetShellMesh".
// The procedure puts three flags into procedureData (solid, no direction, sharp edges) and
// activates the form by name; the form shows the solid or the shell layers dialog as the first
// flag says, hands the flags to it, and sends its thirteen values when it commits. It offers
// both dialogs the default name of the sets and surfaces, the check of a typed name and the
// request that the procedure highlight the sharp edges.
class edtG_OffsetMeshForm : public modG_QCStepForm {
  FXDECLARE(edtG_OffsetMeshForm)
public:
  // The sharp-edge request: the one value 7, sent with 61.
  static const int SHARP_EDGE_REQUEST = 7;

  explicit edtG_OffsetMeshForm(KUIGuiObjectManager* owner);
  ~edtG_OffsetMeshForm() override;

  // The dialog the procedure's first flag asks for, made on first use, given the data and reset:
  // each activation starts the dialog over, also while it is up. Data that cannot be read are
  // reported, the procedure is cancelled and no dialog is shown.
  KUIDialog* createFirstDialog() override;
  // The dialog's thirteen values into procedureData.
  void packageUserData(const char* name) override;
  // New flags from the procedure; an empty tuple changes nothing, and one that cannot be read
  // is reported and leaves the dialog as it was.
  void unpackageUserData(const omu_PrimTuple& data) override;

  // Sends the thirteen values the shown dialog checked with 57. When the kernel refuses them
  // (the send throws), procedureData holds the procedure's data again and the dialog is up again
  // as it was, entries and all, unless the procedure handed data or showed the form meanwhile;
  // the failure goes on to the caller.
  void sendValues(const omu_PrimTuple& values);

  atr_String defaultSetName();
  bool setNameExists(const atr_String& name);
  void showSharpEdges();

  edtG_OffsetMeshDB* getSolidDialog() const { return solidDialog; }
  edtG_OffsetShellMeshDB* getShellDialog() const { return shellDialog; }
  bool showsSolidLayers() const { return solidLayers; }
  const omu_PrimTuple& getSavedData() const { return savedData; }

protected:
  edtG_OffsetMeshForm();
  bool keepsClosedDialogs() const override;
  void dialogGone(KUIDialog* dialog) override;

private:
  edtG_OffsetMeshForm(const edtG_OffsetMeshForm&) = delete;
  edtG_OffsetMeshForm& operator=(const edtG_OffsetMeshForm&) = delete;

  KUIDialog* shownDialog() const;
  // The dialog solidLayers selects, or null before it is first needed.
  edtG_OffsetLayersDB* selectedDialog() const;
  void reportUnreadable(FXWindow* owner, const char* what, const std::string& why);

  omu_PrimTuple savedData;
  edtG_OffsetMeshDB* solidDialog = nullptr;
  edtG_OffsetShellMeshDB* shellDialog = nullptr;
  bool solidLayers = true;
  unsigned long handed = 0;  // activations and data from the procedure so far
};

#endif
