#ifndef ZORK_UNDOHISTORY_H
#define ZORK_UNDOHISTORY_H

#include "zorK_ModelDatabase.h"

#include <string>
#include <vector>

// Undo and redo of what the procedures do to a model. Each committed reply of a procedure
// (a node move, an offset with its sets and surfaces) is one step, and a step keeps only
// what changed: the nodes and elements that went, came or changed, each with its place, the
// set and surface lists that changed, and the part's record of the faces that carry layers. Undoing a step puts the model back exactly as it
// was before it; redoing puts it as it was after. A new step drops the steps undone before.
class zorK_UndoHistory {
public:
  // The model as it is before a procedure acts on it (a passing copy, dropped by commit).
  void begin(const zorK_ModelDatabase::Model& model);
  // What changed since begin becomes a step named name; false (and no step) when nothing did.
  bool commit(const zorK_ModelDatabase::Model& model, const std::string& name);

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

  // What a step holds: for nodes and elements, each item that went (with its place before)
  // and each that came (with its place after); an item changed in place is both.
  template <class T>
  struct ListChange {
    std::vector<std::pair<size_t, T>> before, after;
    bool empty() const { return before.empty() && after.empty(); }
  };
  struct RegionChange {
    int kind;  // 0 node sets, 1 element sets, 2 surfaces; 3, 4 the assembly's sets, surfaces
    std::string part;  // empty for the assembly's
    std::vector<zorK_ModelDatabase::Region> before, after;
  };
  struct PartChange {
    std::string part;
    ListChange<zorK_ModelDatabase::Node> nodes;
    ListChange<zorK_ModelDatabase::Element> elements;
    // The part's record of the faces that carry layers, before and after, when it changed.
    bool layeredChanged = false;
    std::vector<zorK_ModelDatabase::Face> layeredBefore{}, layeredAfter{};
  };
  struct Step {
    std::string name, model;
    std::vector<PartChange> parts;
    std::vector<RegionChange> regions;
  };
  const std::vector<Step>& history() const { return steps; }
  // A step whoever made the change knows already (an element added), without the copy of the
  // model begin takes; it drops the steps undone before, as commit does.
  void push(Step step);

private:
  bool apply(zorK_ModelDatabase& models, bool forward, std::string& summary);

  std::vector<Step> steps;
  size_t done = 0;  // steps[0, done) are done
  bool begun = false;
  zorK_ModelDatabase::Model before;
};

#endif
