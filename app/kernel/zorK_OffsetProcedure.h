#ifndef ZORK_OFFSETPROCEDURE_H
#define ZORK_OFFSETPROCEDURE_H

#include "zorK_Procedure.h"

#include <string>
#include <vector>

// edtK_OffsetSolidMesh and edtK_OffsetShellMesh. The procedure selects the shell elements of
// the current model's first part that has any, else the solid elements of the first part with
// solids, whose outer faces it offsets from (the kept selection of zorK_OffsetSettings). It
// hands the offset form its three flags: solid from the procedure's name; no direction when
// the selection is a surface of solids, sharp edges when two of its faces meet at more than
// the sharp angle of the settings, each or-ed with the host's check box of the same name; and
// activates it. A selection that cannot be offset (it cannot be oriented, ...) is refused with
// a message before the form comes up. While the form is up the 3D view shows an arrow for each
// side it offers. The sharp-edge request (61, the one value 7) is answered with the sharp
// edges, in the log and drawn in yellow. On the thirteen committed values (57) it builds the
// layers, sets and surfaces they ask for from the selection only, then ends. Asked to hand the
// form its data again (handAgain), it takes the selection and the host's settings anew.
//
// What it cannot take it refuses with an error message, as a kernel does: a request it cannot
// read (the dialog is still up, the procedure waits on), and a commit it cannot read, with
// more layers than it builds, or with a thickness or offset that is not finite or would put
// nodes beyond the coordinate limit: the procedure then ends, building nothing.
class zorK_OffsetProcedure : public zorK_Procedure {
public:
  static const char* const FORM_NAME;  // "edtG_OffsetMeshForm"
  static const int SHARP_EDGE_REQUEST = 7;

  explicit zorK_OffsetProcedure(const std::string& name);

  void start(zorK_Kernel& kernel) override;
  bool ownsForm(const KUIForm& form) const override;
  void receive(zorK_Kernel& kernel, KUIForm& form, int code, const omu_PrimTuple& data) override;
  void cancelled(zorK_Kernel& kernel) override;
  bool handAgain(zorK_Kernel& kernel, bool activate) override;

  bool solid() const { return solidLayers; }

private:
  // Selects and gives the form's three flags; false, when the selection cannot be offset,
  // after refusing it and ending the procedure.
  bool takeSelection(zorK_Kernel& kernel, omu_PrimTuple& flags);
  void highlightSharpEdges(zorK_Kernel& kernel, const omu_PrimTuple& data);
  void commit(zorK_Kernel& kernel, const omu_PrimTuple& data);
  void refuseCommit(zorK_Kernel& kernel, const std::string& why);
  // The selection's shells, taken anew when the kept one is of another part or gone.
  void select(zorK_Kernel& kernel);

  bool solidLayers;
  std::vector<int> shells;
};

#endif
