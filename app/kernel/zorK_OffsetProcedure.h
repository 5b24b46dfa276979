#ifndef ZORK_OFFSETPROCEDURE_H
#define ZORK_OFFSETPROCEDURE_H

#include "zorK_Procedure.h"

#include <string>

// edtK_OffsetSolidMesh and edtK_OffsetShellMesh. The procedure selects the shell elements of
// the current model's first part that has any, hands the offset form its three flags (solid
// from the procedure's name, no direction and sharp edges from the host's settings) and
// activates it. It answers the sharp-edge request (61, the one value 7) by highlighting the
// edges in the log, and builds on the thirteen committed values (57) the layers, sets and
// surfaces they ask for, then ends. A reply it cannot read is logged and waited past.
class zorK_OffsetProcedure : public zorK_Procedure {
public:
  static const char* const FORM_NAME;  // "edtG_OffsetMeshForm"
  static const int SHARP_EDGE_REQUEST = 7;

  explicit zorK_OffsetProcedure(const std::string& name);

  void start(zorK_Kernel& kernel) override;
  void receive(zorK_Kernel& kernel, KUIForm& form, int code, const omu_PrimTuple& data) override;
  void cancelled(zorK_Kernel& kernel) override;

  bool solid() const { return solidLayers; }

private:
  void highlightSharpEdges(zorK_Kernel& kernel, const omu_PrimTuple& data);
  void commit(zorK_Kernel& kernel, const omu_PrimTuple& data);

  bool solidLayers;
};

#endif
