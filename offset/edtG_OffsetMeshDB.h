#ifndef EDTG_OFFSETMESHDB_H
#define EDTG_OFFSETMESHDB_H

#include "modes/modG_QCDialog.h"
#include "values/omu_PrimTuple.h"

class KUIForm;
class KUIRadioBox;
class KUITextField;
class edtG_OffsetMeshForm;
class edtG_WarningWithBackupDB;

// "Offset Mesh - Solid Layers": what edtK_OffsetSolidMesh needs to build layers of solid
// elements on the selected shells or surface. It checks the names and values, shows the
// zero-thickness note and the sharp-edge warning in its warning dialog, and commits the
// thirteen values through the offset form. Its OK button is okBtnPressed, below; the steps
// it shares with the shell layers dialog (notes, the one commit of a run) are
// edtG_OffsetDialogSteps.
class edtG_OffsetMeshDB : public modG_QCDialog {
  FXDECLARE(edtG_OffsetMeshDB)
public:
  enum {
    ID_DIRECTION = modG_QCDialog::ID_LAST,
    ID_INITIAL_OFFSET,
    ID_THICKNESS,
    ID_CREATE_SET,
    ID_LAYER_SETS,
    ID_CREATE_SURFACES,
    ID_SHARE_NODES,
    ID_LAST
  };
  // Which note the warning dialog shows.
  enum { SHARP_EDGES_PENDING = 0, ZERO_THICKNESS_PENDING = 1 };
  static const char* const PROCEDURE;  // the mode the dialog's procedure runs under

  edtG_OffsetMeshDB(KUIForm* form, bool registerAliases);
  ~edtG_OffsetMeshDB() override;

  long onDirection(FXObject*, FXSelector, void*);
  long onInitialOffset(FXObject*, FXSelector, void*);
  long onThickness(FXObject*, FXSelector, void*);
  long onCreateSet(FXObject*, FXSelector, void*);
  long onLayerSets(FXObject*, FXSelector, void*);
  long onCreateSurfaces(FXObject*, FXSelector, void*);
  long onShareNodes(FXObject*, FXSelector, void*);

  // The procedure's three flags; an empty tuple, or one that cannot be read, changes nothing.
  void receiveProcedureData(omu_PrimTuple data);
  void prepareForShow();
  void resetValues();
  omu_PrimTuple getUserData();
  bool validateValues();

  void processUpdates() override;
  long okBtnPressed() override;
  long cancelBtnPressed() override;

  static void onWarningClosed(void* dialog, unsigned int id);

  bool hasNoDirection() const { return noDirection; }
  bool reportsSharpEdges() const { return hasSharpEdges; }
  edtG_WarningWithBackupDB* getWarningDialog() const { return warningDialog; }

protected:
  edtG_OffsetMeshDB();
  // Hidden (by Cancel, a commit or the form's deactivation), the dialog takes its note down.
  void shownChanged(bool shown) override;

private:
  edtG_OffsetMeshDB(const edtG_OffsetMeshDB&) = delete;
  edtG_OffsetMeshDB& operator=(const edtG_OffsetMeshDB&) = delete;

  void buildControls();
  void buildOptions();
  FXCheckButton* buildCheck(FXComposite* parent, const char* label, FXSelector id);
  void registerNames();
  void warningClosed(unsigned int id);
  void showNote(int pending, const char* text);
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
  FXCheckButton* createSetButton = nullptr;
  FXCheckButton* layerSetsButton = nullptr;
  FXCheckButton* createSurfacesButton = nullptr;
  KUITextField* setNameField = nullptr;
  edtG_WarningWithBackupDB* warningDialog = nullptr;
  bool noDirection = false;
  bool hasSharpEdges = false;
  bool sharpEdgesAccepted = false;
  bool zeroThicknessAccepted = false;
  int pendingWarning = SHARP_EDGES_PENDING;
  // Each show is a run of the procedure: it commits once at most (the dialog goes down as it commits), and a note answers only in
  // the run it was given in.
  unsigned long run = 0;
  unsigned long noteRun = 0;
};

#endif
