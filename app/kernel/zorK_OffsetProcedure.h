#ifndef ZORK_OFFSETPROCEDURE_H
#define ZORK_OFFSETPROCEDURE_H

#include "zorK_ModelDatabase.h"
#include "zorK_OffsetMesher.h"
#include "zorK_Procedure.h"

#include <memory>
#include <string>
#include <vector>

// edtK_OffsetSolidMesh and edtK_OffsetShellMesh. The procedure offsets the faces chosen in the
// host's window (zorK_OffsetSettings: the whole part, a set, a surface or faces picked in the
// 3D view) of the part the window shows, when it has shells or solids, else of the model's
// first part with shells, else with solids; it takes them when it starts and says which in
// the log. It hands the offset form its three flags: solid from the procedure's name; no
// direction when the faces are faces of solids, sharp edges when two of them meet at more
// than the sharp angle of the settings, each or-ed with the host's check box of the same
// name; and activates it. Faces that cannot be offset (none are left, they cannot be
// oriented, ...) are refused with a message before the form comes up. While the form is up
// the 3D view shows an arrow for each side it offers. The sharp-edge request (61, the one
// value 7) is answered with the sharp edges, in the log and drawn in yellow. On the thirteen
// committed values (57) it builds the layers, sets and surfaces they ask for on those faces,
// gives the host's choice back to the whole part, and ends. Asked to hand the form its data
// again (handAgain), it takes the faces chosen and the host's settings anew.
//
// What it cannot take it refuses as a kernel does: a request it cannot read with an error
// message (the dialog is still up, the procedure waits on); a commit by failing its send, so
// that the dialog says why and comes back as it was, the procedure waiting on: a commit it
// cannot read, with more layers than it builds, with a thickness or offset that is not finite
// or would put nodes beyond the coordinate limit, or whose layers cannot be built (they would
// turn an element inside out, go past a centre of curvature, ...), naming the elements and
// nodes of the part where.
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

  // The part an offset started now works on: the one the host shows when it has shells or
  // solids, else the model's first with shells, else with solids; null without one.
  static zorK_ModelDatabase::Part* partFor(zorK_Kernel& kernel);
  // Whether an offset procedure runs (its choice of faces is taken).
  static bool running(const zorK_Kernel& kernel);

private:
  // Takes the faces chosen and gives the form's three flags; false, when they cannot be
  // offset, after refusing them and ending the procedure.
  bool takeSelection(zorK_Kernel& kernel, omu_PrimTuple& flags);
  // The part the faces were taken in, or null when it is gone.
  zorK_ModelDatabase::Part* basePart(zorK_Kernel& kernel);
  void highlightSharpEdges(zorK_Kernel& kernel, const omu_PrimTuple& data);
  void commit(zorK_Kernel& kernel, const omu_PrimTuple& data);
  // Fails the send of the commit with why: the procedure waits on.
  [[noreturn]] void refuseCommit(zorK_Kernel& kernel, const std::string& why);

  // The selection of the faces as the start made it (their normals, sharp edges), for the
  // sharp-edge request and the commit while the part holds it still; made again otherwise.
  const zorK_OffsetMesher::Selection* selectionIn(const zorK_ModelDatabase::Part& part, double sharpAngle, std::string& why);

  bool solidLayers;
  std::string partName;  // of the part the faces are in
  std::vector<zorK_ModelDatabase::Face> faces;
  std::unique_ptr<zorK_OffsetMesher::Selection> selection;
};

#endif
