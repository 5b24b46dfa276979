#ifndef ZORK_EDITNODEPROCEDURE_H
#define ZORK_EDITNODEPROCEDURE_H

#include "zorK_NodeGeometry.h"
#include "zorK_Procedure.h"

#include "values/omu_PrimTuple.h"

#include <string>
#include <vector>

// edtK_EditNode: moves the nodes chosen in the host window.
//
// It starts with the nodes chosen then, in the part and the coordinate system chosen then,
// hands their summary to edtG_EditNodesForm as the 14-element data tuple and activates the
// form. Each edit reply moves the nodes (offsets or coordinates, kept coordinates left alone)
// and logs where every node now is; a commit (57) ends the procedure and closes the form,
// Apply (61) keeps both. The one-element reply asks for another coordinate system: the next
// system chosen in the window is taken and the form gets new data. The summary is published
// as the root assembly's "_getEditNodeCoords" whenever the nodes change, from here or from
// elsewhere (hostChanged). Handed again on request (handAgain), it takes the nodes and the
// system chosen in the window then, those of its part (its own when none of them is chosen).
//
// What it cannot take it refuses as a kernel does, and moves nothing: a reply it cannot read,
// a value that is not finite, a coordinate beyond the coordinate limit, or a move that would
// take a node beyond it, in the system the dialog shows or in the model
// (zorK_ModelDatabase::validCoordinate): an offset is judged by where it takes the nodes. The
// refusal is thrown back to the form that sent the reply, which tells the user why and keeps
// its dialog, state and entries as they were before the press; the procedure goes on waiting
// for a reply it can take.
class zorK_EditNodeProcedure : public zorK_Procedure {
public:
  static const char* const FORM_NAME;
  static const char* const QUERY_MEMBER;

  using zorK_Procedure::zorK_Procedure;
  void start(zorK_Kernel& kernel) override;
  bool ownsForm(const KUIForm& form) const override;
  void receive(zorK_Kernel& kernel, KUIForm& form, int code, const omu_PrimTuple& data) override;
  void cancelled(zorK_Kernel& kernel) override;
  void hostChanged(zorK_Kernel& kernel) override;
  bool handAgain(zorK_Kernel& kernel, bool activate) override;

  // The data tuple of a summary.
  static omu_PrimTuple dataTuple(const zorK_NodeGeometry::Summary& summary, int csysKind, bool csysAvailable,
                                 bool assemblyLevel, bool noProjection);
  // The nine-element summary the query answers.
  static omu_PrimTuple summaryTuple(const zorK_NodeGeometry::Summary& summary);
  // Reads an edit reply; false for a tuple of another shape.
  static bool readMove(const omu_PrimTuple& reply, zorK_NodeGeometry::Move& move, bool& project);

private:
  struct Place;
  bool place(zorK_Kernel& kernel, Place& where) const;
  bool useCsys(zorK_Kernel& kernel, const std::string& name);
  // The summary to the form, as the data of an activation, or as later data.
  void handData(zorK_Kernel& kernel, bool later = false);
  void noteWhatItEdits(zorK_Kernel& kernel);
  void publish(zorK_Kernel& kernel);
  // False, with the reason, when the move is refused; nothing has moved then.
  bool applyMove(zorK_Kernel& kernel, const zorK_NodeGeometry::Move& move, bool project, std::string& why);
  [[noreturn]] void refuse(zorK_Kernel& kernel, int code, const std::string& why);

  std::string model;
  std::string part;
  std::vector<int> labels;
  std::string csys;  // empty: global
  zorK_NodeGeometry::System system;
  bool pickingCsys = false;
};

#endif
