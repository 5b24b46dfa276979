#ifndef EDTG_OFFSETMESHDB_H
#define EDTG_OFFSETMESHDB_H

#include "offset/edtG_OffsetLayersDB.h"

// "Offset Mesh - Solid Layers": what edtK_OffsetSolidMesh needs to build layers of solid
// elements on the selected shells or surface. Beside what every offset dialog has
// (edtG_OffsetLayersDB, which also runs its OK button), it offers a set of the new elements and
// their top and bottom surfaces, under one name or prefix; it checks the total thickness, and
// before the sharp-edge warning it notes a thickness of zero without those surfaces.
class edtG_OffsetMeshDB : public edtG_OffsetLayersDB {
  FXDECLARE(edtG_OffsetMeshDB)
public:
  enum { ID_CREATE_SET = edtG_OffsetLayersDB::ID_LAST, ID_LAYER_SETS, ID_CREATE_SURFACES, ID_SHARE_NODES, ID_LAST };
  static const char* const PROCEDURE;  // the mode the dialog's procedure runs under

  edtG_OffsetMeshDB(KUIForm* form, bool registerAliases);
  ~edtG_OffsetMeshDB() override;

  long onInitialOffset(FXObject*, FXSelector, void*);
  long onThickness(FXObject*, FXSelector, void*);
  long onCreateSet(FXObject*, FXSelector, void*);
  long onLayerSets(FXObject*, FXSelector, void*);
  long onCreateSurfaces(FXObject*, FXSelector, void*);
  long onShareNodes(FXObject*, FXSelector, void*);

protected:
  edtG_OffsetMeshDB();

  // What edtG_OffsetLayersDB asks, for solid layers.
  void resetOptions() override;
  bool distanceKeepsNodesApart() override;
  bool nameWanted() const override;
  atr_String valueError(const Entries& entries) const override;
  edtG_OffsetChecks::Note noteFor(const Entries& entries) const override;
  omu_PrimTuple replyOf(const Entries& entries) const override;

private:
  edtG_OffsetMeshDB(const edtG_OffsetMeshDB&) = delete;
  edtG_OffsetMeshDB& operator=(const edtG_OffsetMeshDB&) = delete;

  FXCheckButton* createSetButton = nullptr;
  FXCheckButton* createSurfacesButton = nullptr;
};

#endif
