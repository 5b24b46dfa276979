#ifndef EDTG_EDITNODECOORDSPROXY_H
#define EDTG_EDITNODECOORDSPROXY_H

#include "query/qryG_Proxy.h"

// Watches the root assembly of the model shown in the current viewport and reads its member
// "_getEditNodeCoords": the coordinate summary of the nodes being edited (9 elements: number
// of coordinates, varies mask, three minima, three maxima, number of nodes).
class edtG_EditNodeCoordsProxy : public qryG_Proxy {
public:
  static const char* const MEMBER;

  // Watches the root assembly of the model shown now.
  edtG_EditNodeCoordsProxy();
  ~edtG_EditNodeCoordsProxy() override;

  // Fills coords with the member's value; leaves it untouched when there is no such member.
  void getNodeCoords(omu_PrimTuple& coords) const;

  // Watches the model shown now, if another one is shown than when the path was set: a
  // dialog kept for the whole session must follow the model whose nodes it edits.
  void followCurrentModel();

  // mdb, models, the model's name, rootAssembly.
  static omu_PrimPath rootAssemblyPath(const cow_String& modelName);
  static cow_String currentModelName();
};

#endif
