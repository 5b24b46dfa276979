#ifndef ZORK_UNDOHISTORY_H
#define ZORK_UNDOHISTORY_H

#include "zorK_ModelDatabase.h"

#include <cstddef>
#include <string>
#include <vector>

// Undo and redo of what the procedures do to a model. Each committed reply of a procedure
// (a node move, an offset with its sets and surfaces) is one step, and a step keeps only
// what changed: the nodes and elements that went, came or changed, each with its place, the
// set and surface lists that changed, and the part's record of the faces that carry layers.
// Undoing a step puts the model back exactly as it was before it; redoing puts it as it was
// after. A new step drops the steps undone before.
//
// A step is made one of two ways:
// - recorded (beginRecorded): the procedure says what it is about to change (the record
//   calls below) and the step holds that and nothing else; a reply that changes nothing
//   copies nothing, one that moves one node keeps that node. This is how the kernel takes
//   every reply.
// - compared (begin): a passing copy of the model, compared with the model after; whatever
//   changed, linear in the model.
//
// A step holds one side of each change: while it is done, the items as they were before it;
// while it is undone, the items as they were after. Undo and redo swap them with the model's,
// so that a step holds one copy of what it changed, and the items a step added are in the
// model or in the step, never in both: undoing an offset hands its layers' memory back.
class zorK_UndoHistory {
public:
  typedef zorK_ModelDatabase::Node Node;
  typedef zorK_ModelDatabase::Part Part;
  typedef zorK_ModelDatabase::Region Region;
  typedef zorK_ModelDatabase::Face Face;

  // The model as it is before a procedure acts on it (a passing copy, dropped by commit).
  void begin(const zorK_ModelDatabase::Model& model);
  // A step of what the procedure records, on the model it acts on; nothing is copied.
  void beginRecorded(const zorK_ModelDatabase::Model& model);
  // Whether a recorded step is open: the record calls below count only then.
  bool recording() const { return open == RECORDED; }
  // Whether a recorded step is open on that model.
  bool recording(const zorK_ModelDatabase::Model& model) const { return recording() && recordedModel == model.name; }
  // What changed since begin becomes a step named name; false (and no step) when nothing did.
  bool commit(const zorK_ModelDatabase::Model& model, const std::string& name);
  // The step begun is dropped (the procedure refused what it was sent and changed nothing).
  void abandon();

  // The record of a recorded step, each call before the change it announces; in a part of
  // the model the step was begun on.
  // - The nodes at these indices (ascending, each once) change in place.
  void changingNodes(const Part& part, const std::vector<std::size_t>& at);
  // - Nodes are added after the last one.
  void addingNodes(const Part& part);
  // - The elements at these indices (ascending, each once) are removed, before any is added.
  void removingElements(const Part& part, const std::vector<std::size_t>& at);
  // - Elements are added after the last one.
  void addingElements(const Part& part);
  // - A list of sets or surfaces (kind: 0 node sets, 1 element sets, 2 surfaces) changes, or
  //   only has new ones added at its end.
  void changingRegions(const Part& part, int kind);
  void addingRegions(const Part& part, int kind);
  // - The record of faces that carry layers changes, or only grows.
  void changingLayered(const Part& part);
  void addingLayered(const Part& part);

  // How many steps are done: the last done is history()[doneSteps() - 1], the one undo last
  // took back history()[doneSteps()].
  size_t doneSteps() const { return done; }
  bool canUndo() const { return done > 0; }
  bool canRedo() const { return done < steps.size(); }
  // The name of the step undo or redo would take, or empty.
  std::string undoName() const { return canUndo() ? steps[done - 1].name : std::string(); }
  std::string redoName() const { return canRedo() ? steps[done].name : std::string(); }
  // Undoes or redoes a step on models (the one it was made on, found by name); false when
  // there is none or its model is gone. summary says what it did ("3 nodes, 2 elements").
  bool undo(zorK_ModelDatabase& models, std::string& summary);
  bool redo(zorK_ModelDatabase& models, std::string& summary);
  // Another file opened: the steps are of a model that is gone.
  void clear();

  // A change of a list of nodes or elements: the items that went (their indices in the list
  // before, ascending), the items that came (their indices in the list after: those in came,
  // ascending, then every index from tailFrom on, tailCount of them), and the side of them
  // the model is not on (held: while the step is done the items that went, in order; while
  // it is undone those that came). An item changed in place went and came at one index; when
  // every item did (inPlace: the same labels, and elements of the same number of nodes),
  // undo and redo swap them with the model's where they are.
  template <class List>
  struct ListChange {
    std::vector<std::size_t> gone, came;
    std::size_t tailFrom = 0, tailCount = 0;
    List held{};
    bool inPlace = false;
    std::size_t goneCount() const { return gone.size(); }
    std::size_t cameCount() const { return came.size() + tailCount; }
    bool empty() const { return gone.empty() && came.empty() && tailCount == 0; }
  };
  // A list changed whole (held: the other side's list) or only at its end (held: the other
  // side's items after the first kept).
  template <class T>
  struct ListEnd {
    bool whole = false;
    std::size_t kept = 0;
    std::vector<T> held{};
  };
  struct RegionChange {
    int kind;  // 0 node sets, 1 element sets, 2 surfaces; 3, 4 the assembly's sets, surfaces
    std::string part;  // empty for the assembly's
    ListEnd<Region> list;
  };
  struct PartChange {
    std::string part;
    ListChange<std::vector<Node>> nodes;
    ListChange<zorK_ElementList> elements;
    // The part's record of the faces that carry layers, when it changed.
    bool layeredChanged = false;
    ListEnd<Face> layered{};
  };
  struct Step {
    std::string name, model;
    std::vector<PartChange> parts;
    std::vector<RegionChange> regions;
  };
  const std::vector<Step>& history() const { return steps; }

  // What a recorded step has been told of a list of one part, and the items as they were.
  template <class T>
  struct ListRecord {
    int state = 0;  // 0 untouched, 1 only added to after kept, 2 changed whole (before)
    std::size_t kept = 0;
    std::vector<T> before{};
  };

private:
  bool apply(zorK_ModelDatabase& models, bool forward, std::string& summary);
  void push(Step step);
  struct Record {
    std::string part;
    bool nodesChanging = false, nodesAdding = false, elementsRemoving = false, elementsAdding = false;
    std::vector<std::size_t> nodesAt{};
    std::vector<Node> nodesBefore{};
    std::size_t nodesFrom = 0;
    std::vector<std::size_t> elementsAt{};
    zorK_ElementList elementsBefore{};
    std::size_t elementsFrom = 0;
    ListRecord<Region> regions[3]{};
    ListRecord<Face> layered{};
  };
  // The record of a part in the recorded step, made on first use; null when no recorded step
  // is open.
  Record* recordOf(const Part& part);

  enum Open { NONE, COMPARED, RECORDED };
  std::vector<Step> steps;
  size_t done = 0;  // steps[0, done) are done
  Open open = NONE;
  zorK_ModelDatabase::Model before;
  std::string recordedModel;
  std::vector<Record> records;
};

#endif
