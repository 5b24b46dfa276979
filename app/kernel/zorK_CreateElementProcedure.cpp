/*
 * Gathers picked nodes into an element and adds it to the part as a recorded change. nodePicked()
 * checks a pick, keeps it in picked and passes the list to the kernel's node selection; the pick
 * that completes the shape runs build() within the same call. start() has to come first, since it
 * sets the shape number by which both find their table row. Both also find nodes by label through
 * one cached index, which is remade when it no longer fits the part.
 */
#include "zorK_CreateElementProcedure.h"
#include "zorK_ElementCheck.h"
#include "zorK_ElementShape.h"
#include "zorK_Kernel.h"

#include <algorithm>
#include <unordered_map>

namespace {
typedef zorK_ModelDatabase M;

// The pointer goes into model.parts, so it holds only while that list is unchanged.
M::Part* partOf(M::Model& model, const std::string& name) {
  for (M::Part& p : model.parts)
    if (p.name == name) return &p;
  return nullptr;
}
}

std::string zorK_CreateElementProcedure::tipFormName(int shape) {
  return "edtG_CreateElemTipForm" + std::to_string(shape);
}

void zorK_CreateElementProcedure::start(zorK_Kernel& kernel) {
  shape = kernel.elementShape();
  tipForm = tipFormName(shape);
  kernel.activateForm(tipForm);
}

void zorK_CreateElementProcedure::cancelled(zorK_Kernel& kernel) {
  // The name is empty until start() has run, and then there is no tip to close.
  if (!tipForm.empty()) kernel.deactivateForm(tipForm);
}

bool zorK_CreateElementProcedure::ownsForm(const KUIForm& form) const { return isForm(form, tipForm); }

void zorK_CreateElementProcedure::elementShapeChanged(zorK_Kernel& kernel) {
  // A notice that names the same shape keeps the nodes picked so far.
  if (kernel.elementShape() == shape) return;
  shape = kernel.elementShape();
  picked.clear();
  tipForm = tipFormName(shape);
  kernel.activateForm(tipForm);
}

void zorK_CreateElementProcedure::nodePicked(zorK_Kernel& kernel, int label, bool takenBack) {
  const zorK_ElementShape::Shape* element = zorK_ElementShape::ofTip(shape);
  M::Model* model = kernel.currentModel();
  if (!element || !model) {
    kernel.refuse(!element ? "There is no element shape " + std::to_string(shape) + " to build."
                           : std::string("The current viewport shows no model to build elements in."));
    return;
  }
  const std::string partName = kernel.nodeSelection().partIn(kernel.model(), model->name);
  M::Part* part = partOf(*model, partName);
  if (!part) {
    kernel.refuse("The model " + model->name + " has no part to build elements in.");
    return;
  }
  // Nodes picked in another part (the view shows another one now) are of no element here.
  if (model->name + "/" + partName != pickedIn) {
    picked.clear();
    // The model's name is part of the key because parts of two models may share a name.
    pickedIn = model->name + "/" + partName;
  }
  // Ends the log text after the count and closes its bracket, as in "(2 of 4 of a Quad4)".
  const std::string of = " of " + std::to_string(element->nodes) + " of a " + element->name + ")";
  if (takenBack) {
    auto it = std::find(picked.begin(), picked.end(), label);
    if (it == picked.end()) return;
    // The later nodes move up one place: giving back 2 from 1 2 5 leaves 1 5, and the next pick
    // becomes the third node.
    picked.erase(it);
    kernel.note(name() + " gives back node " + std::to_string(label) + " (" + std::to_string(picked.size()) + of);
    kernel.nodeSelection().setNodes(picked);
    return;
  }
  const bool inPart = nodeAt(*part, label) >= 0;
  // An empty text means the node is accepted.
  const std::string refusal = zorK_ElementCheck::refusalOfNode(label, inPart, picked, partName);
  if (!refusal.empty()) {
    kernel.refuse(refusal);
    return;
  }
  picked.push_back(label);
  kernel.note(name() + " takes node " + std::to_string(label) + " (" + std::to_string(picked.size()) + of);
  kernel.nodeSelection().setNodes(picked);
  // Picks arrive one at a time and a change of shape empties the list, so the count meets this
  // number exactly and cannot step over it.
  if (picked.size() == (size_t)element->nodes) build(kernel);
}

// Relies on nodePicked() having just found the shape, the model and the part; the pointers are not
// tested again here.
void zorK_CreateElementProcedure::build(zorK_Kernel& kernel) {
  const zorK_ElementShape::Shape* element = zorK_ElementShape::ofTip(shape);
  M::Model* model = kernel.currentModel();
  M::Part* part = partOf(*model, kernel.nodeSelection().partIn(kernel.model(), model->name));
  std::vector<int> nodes;
  // The swap empties picked at once, so a refused solid and an added element alike leave the next
  // pick to begin a new one.
  nodes.swap(picked);
  if (element->dimension == 3) {
    std::vector<double> xyz(3 * nodes.size(), 0.0);
    for (size_t k = 0; k < nodes.size(); ++k) {
      const long i = nodeAt(*part, nodes[k]);
      if (i < 0) continue;
      const M::Node& n = part->nodes[(size_t)i];
      xyz[3 * k] = n.x;
      xyz[3 * k + 1] = n.y;
      xyz[3 * k + 2] = n.z;
    }
    // Takes the tip number, not the Gmsh type. A result of 0 or more means the solid is refused,
    // and is passed on to word the message.
    const int wrong = zorK_ElementCheck::nonPositiveJacobianAt(shape, xyz);
    if (wrong >= 0) {
      kernel.nodeSelection().setNodes({});
      kernel.refuse(zorK_ElementCheck::refusalOfSolid(nodes, wrong));
      return;
    }
  }
  const int label = part->elements.largestLabel() + 1;
  zorK_UndoHistory& history = kernel.history();
  // The history is opened and told of the part before the element list changes; the commit after
  // the add closes the step under the procedure's name.
  history.beginRecorded(*model);
  history.addingElements(*part);
  // The type gets the table's own name, so an eight-node solid built here is a "Hex8", not a
  // "Brick8".
  part->elements.add(label, zorK_ElementType(element->name), nodes);
  history.commit(*model, name());
  kernel.note("element " + std::to_string(label) + " of " + part->name + ": " + element->name + " on nodes " +
              zorK_NodeSelection::labelsText(nodes));
}

void zorK_CreateElementProcedure::index(const M::Part& part) {
  // Compares the part, the address of its nodes and their count, which is cheap but does not show
  // a label changed in place; nodeAt() tests for that.
  if (known.part == &part && known.nodes == part.nodes.data() && known.nodeCount == part.nodes.size()) return;
  known.part = &part;
  known.nodes = part.nodes.data();
  known.nodeCount = part.nodes.size();
  known.at.clear();
  known.at.reserve(part.nodes.size());
  // Should two nodes share a label, emplace keeps the first.
  for (size_t i = 0; i < part.nodes.size(); ++i) known.at.emplace(part.nodes[i].label, i);
}

long zorK_CreateElementProcedure::nodeAt(const M::Part& part, int label) {
  index(part);
  auto it = known.at.find(label);
  // The label is read again from the node, as the index may be out of date. If the node found
  // under 7 now has label 70, the index is remade and searched once more.
  if (it != known.at.end() && part.nodes[it->second].label == label) return (long)it->second;
  if (it == known.at.end()) return -1;
  // A null part can never equal &part, so index() cannot return early and has to rebuild.
  known.part = nullptr;  // the labels changed in place: made again
  index(part);
  it = known.at.find(label);
  return it == known.at.end() ? -1 : (long)it->second;
}
