#ifndef EDTG_OFFSETSHELLMESHDB_H
#define EDTG_OFFSETSHELLMESHDB_H

#include "modes/modG_QCDialog.h"
#include "values/omu_PrimTuple.h"

class KUIForm;
class KUIRadioBox;
class KUITextField;
class edtG_OffsetMeshForm;
class edtG_WarningWithBackupDB;

// "Offset Mesh - Shell Layers": what edtK_OffsetShellMesh needs to build layers of shell
// elements offset from the selected shells or surface. The distance between layers counts
// only with more than one layer; the sharp-edge warning looks at the distance and the
// initial offset together. It commits the thirteen values through the offset form. Its OK
// button is okBtnPressed, below; the steps it shares with the solid layers dialog (notes, the
// one commit of a run) are edtG_OffsetDialogSteps.
class edtG_OffsetShellMeshDB : public modG_QCDialog {
  FXDECLARE(edtG_OffsetShellMeshDB)
public:
  enum {
    ID_DIRECTION = modG_QCDialog::ID_LAST,
    ID_INITIAL_OFFSET,
    ID_THICKNESS,
    ID_LAYERS,
    ID_SAVE_SET,
    ID_LAYER_SETS,
    ID_LAST
  };
  static const char* const PROCEDURE;  // the mode the dialog's procedure runs under

  edtG_OffsetShellMeshDB(KUIForm* form, bool registerAliases);
  ~edtG_OffsetShellMeshDB() override;

  long onDirection(FXObject*, FXSelector, void*);
  long onInitialOffset(FXObject*, FXSelector, void*);
  long onThickness(FXObject*, FXSelector, void*);
  long onLayers(FXObject*, FXSelector, void*);
  long onSaveSet(FXObject*, FXSelector, void*);
  long onLayerSets(FXObject*, FXSelector, void*);

  // The procedure's three flags; an empty tuple, or one that cannot be read, changes nothing.
  void receiveProcedureData(omu_PrimTuple data);
  void prepareForShow();
  void resetValues();
  omu_PrimTuple getUserData();
  bool validateValues();
  // Whether the distance between layers holds a number above 0; an entry that is no number
  // puts the cursor at its end.
  bool isThicknessPositive();

  void processUpdates() override;
  long okBtnPressed() override;
  long cancelBtnPressed() override;

  static void onWarningClosed(void* dialog, unsigned int id);

  bool hasNoDirection() const { return noDirection; }
  bool reportsSharpEdges() const { return hasSharpEdges; }
  edtG_WarningWithBackupDB* getWarningDialog() const { return warningDialog; }

protected:
  edtG_OffsetShellMeshDB();
  // Hidden (by Cancel, a commit or the form's deactivation), the dialog takes its note down.
  void shownChanged(bool shown) override;

private:
  edtG_OffsetShellMeshDB(const edtG_OffsetShellMeshDB&) = delete;
  edtG_OffsetShellMeshDB& operator=(const edtG_OffsetShellMeshDB&) = delete;

  void buildControls();
  void buildOptions();
  FXCheckButton* buildCheck(FXComposite* parent, const char* label, FXSelector id);
  void registerNames();
  void warningClosed(unsigned int id);
  bool checkName();

  edtG_OffsetMeshForm* form = nullptr;
  KUITextField* thicknessField = nullptr;
  KUITextField* layersField = nullptr;
  FXHorizontalFrame* directionFrame = nullptr;
  KUIRadioBox* directionBox = nullptr;
  KUITextField* initialOffsetField = nullptr;
  FXCheckButton* constantThicknessButton = nullptr;
  FXCheckButton* shareNodesButton = nullptr;
  FXCheckButton* deleteBaseButton = nullptr;
  FXRadioButton* directionButtons[3] = {};
  FXLabel* swatches[2] = {};
  FXCheckButton* saveSetButton = nullptr;
  FXCheckButton* layerSetsButton = nullptr;
  KUITextField* setNameField = nullptr;
  edtG_WarningWithBackupDB* warningDialog = nullptr;
  bool noDirection = false;
  bool hasSharpEdges = false;
  bool sharpEdgesAccepted = false;
  // Each show is a run of the procedure: it commits once at most (the dialog goes down as it commits), and the warning answers only
  // in the run it was given in.
  unsigned long run = 0;
  unsigned long noteRun = 0;
};

#endif
