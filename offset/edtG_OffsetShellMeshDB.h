#ifndef EDTG_OFFSETSHELLMESHDB_H
#define EDTG_OFFSETSHELLMESHDB_H

#include "offset/edtG_OffsetLayersDB.h"

// "Offset Mesh - Shell Layers": what edtK_OffsetShellMesh needs to build layers of shell
// elements offset from the selected shells or surface. Beside what every offset dialog has
// (edtG_OffsetLayersDB, which also runs its OK button), it offers a set of the new elements,
// one or one per layer. The distance between layers counts only with more than one layer and
// keeps the layers' nodes off the base; the sharp-edge warning looks at the distance and the
// initial offset together.
class edtG_OffsetShellMeshDB : public edtG_OffsetLayersDB {
  FXDECLARE(edtG_OffsetShellMeshDB)
public:
  enum { ID_LAYERS = edtG_OffsetLayersDB::ID_LAST, ID_SAVE_SET, ID_LAYER_SETS, ID_LAST };
  static const char* const PROCEDURE;  // the mode the dialog's procedure runs under

  edtG_OffsetShellMeshDB(KUIForm* form, bool registerAliases);
  ~edtG_OffsetShellMeshDB() override;

  long onThickness(FXObject*, FXSelector, void*);
  long onLayers(FXObject*, FXSelector, void*);
  long onSaveSet(FXObject*, FXSelector, void*);
  long onLayerSets(FXObject*, FXSelector, void*);

  // Whether the distance between layers holds a number above 0; an entry that is no number
  // puts the cursor at its end.
  bool isThicknessPositive();

protected:
  edtG_OffsetShellMeshDB();

  // What edtG_OffsetLayersDB asks, for shell layers.
  void resetOptions() override;
  bool distanceKeepsNodesApart() override;
  bool nameWanted() const override;
  atr_String valueError(const Entries& entries) const override;
  edtG_OffsetChecks::Note noteFor(const Entries& entries) const override;
  omu_PrimTuple replyOf(const Entries& entries) const override;

private:
  edtG_OffsetShellMeshDB(const edtG_OffsetShellMeshDB&) = delete;
  edtG_OffsetShellMeshDB& operator=(const edtG_OffsetShellMeshDB&) = delete;

  FXCheckButton* saveSetButton = nullptr;
};

#endif
