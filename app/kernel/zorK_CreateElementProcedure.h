#ifndef ZORK_CREATEELEMENTPROCEDURE_H
#define ZORK_CREATEELEMENTPROCEDURE_H

#include "zorK_ModelDatabase.h"
#include "zorK_Procedure.h"

#include <string>
#include <unordered_map>
#include <vector>

// edtK_CreateElement: shows the node numbering of the element shape the host has chosen by
// asking the toolset for "edtG_CreateElemTipForm<n>" and activating it, then builds elements
// of that shape from the nodes the person picks in the 3D view, in the tip's order, until its
// mode is cancelled, which closes the tip. The tip stays up from one element to the next; a
// change of the host's shape shows the new shape's tip and starts the element again.
//
// A picked node must be a node of the part the view shows and not one the element has
// already (zorK_ElementCheck); a refused pick gets the error message and changes nothing.
// Once the element has all its nodes it is added to the part under the label after the
// part's largest, unless it is a solid that would be inside out or flat: that is refused
// with a message naming its nodes, and its nodes are to be picked again. The nodes picked so
// far are the chosen nodes (drawn red); a node taken back (ctrl and a click) leaves them.
// Each added element is one undo step. In the log:
//   edtK_CreateElement takes node 5 (2 of 4 of a Quad4)
//   edtK_CreateElement gives back node 5 (1 of 4 of a Quad4)
//   element 5 of Plate: Quad4 on nodes 1 2 5 4
class zorK_CreateElementProcedure : public zorK_Procedure {
public:
  using zorK_Procedure::zorK_Procedure;
  void start(zorK_Kernel& kernel) override;
  bool ownsForm(const KUIForm& form) const override;
  void cancelled(zorK_Kernel& kernel) override;
  bool takesPickedNodes() const override { return true; }
  void nodePicked(zorK_Kernel& kernel, int label, bool takenBack) override;
  void elementShapeChanged(zorK_Kernel& kernel) override;

  // The name under which the tip of element shape n is asked for.
  static std::string tipFormName(int shape);

  // The nodes picked for the element under way, in order.
  const std::vector<int>& pickedNodes() const { return picked; }

private:
  void build(zorK_Kernel& kernel);
  // The place of the node of that label in part, or -1: from an index made once for the part
  // as it is (made again when its node list is another), so that a pick costs the same in a
  // part of any size.
  long nodeAt(const zorK_ModelDatabase::Part& part, int label);
  void index(const zorK_ModelDatabase::Part& part);

  struct Index {
    const zorK_ModelDatabase::Part* part = nullptr;
    const void* nodes = nullptr;
    size_t nodeCount = 0;
    std::unordered_map<int, size_t> at;
  } known;

  std::string tipForm;
  int shape = 0;
  std::vector<int> picked;
  std::string pickedIn;  // "Model/Part" the picked nodes are of
};

#endif
