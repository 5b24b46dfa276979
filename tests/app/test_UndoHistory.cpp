// Undo and redo: each step keeps what changed and puts the model back exactly, whatever the
// procedure did (moved nodes, added and removed elements, new and changed sets).
#include "zorK_UndoHistory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Drives zorK_UndoHistory over the sample model "Bracket" through its two ways of making a step.
// After begin() the model is changed without a word to the history, and commit() has to find the
// difference; after beginRecorded() the changing, adding and removing calls announce a change
// before it is made. Committed steps go through undo() and redo(), which take the whole database,
// change the model inside it and fill in a summary. The two table tests keep copies from before
// and after the change and compare the model with them through equal().
typedef zorK_ModelDatabase M;

// Compares the parts in order, and within them nodes, elements and sets in order too, so a node
// put back at another place counts as a difference. Coordinates are compared with != and no
// tolerance: undo has to restore the old doubles themselves, not subtract the move again. The
// layered record of a part is not compared here.
bool equal(const M::Model& a, const M::Model& b) {
  if (a.parts.size() != b.parts.size()) return false;
  for (size_t i = 0; i < a.parts.size(); ++i) {
    const M::Part &p = a.parts[i], &q = b.parts[i];
    if (p.nodes.size() != q.nodes.size() || p.elements.size() != q.elements.size()) return false;
    for (size_t k = 0; k < p.nodes.size(); ++k)
      if (p.nodes[k].label != q.nodes[k].label || p.nodes[k].x != q.nodes[k].x || p.nodes[k].y != q.nodes[k].y ||
          p.nodes[k].z != q.nodes[k].z)
        return false;
    for (size_t k = 0; k < p.elements.size(); ++k)
      if (p.elements[k].label != q.elements[k].label || p.elements[k].type != q.elements[k].type ||
          p.elements[k].nodes != q.elements[k].nodes)
        return false;
    // Node sets, element sets and surfaces share one type, so one comparison serves the three
    // lists. Faces are compared apart from labels, because a surface can keep its labels while
    // only its faces change.
    auto regions = [](const std::vector<M::Region>& r, const std::vector<M::Region>& s) {
      if (r.size() != s.size()) return false;
      for (size_t k = 0; k < r.size(); ++k)
        if (r[k].name != s[k].name || r[k].labels != s[k].labels || r[k].faces != s[k].faces) return false;
      return true;
    };
    if (!regions(p.nodeSets, q.nodeSets) || !regions(p.elementSets, q.elementSets) ||
        !regions(p.surfaces, q.surfaces))
      return false;
  }
  // For the assembly only the number of sets and surfaces is compared: the row that adds "Made" is
  // told apart by its count, not by its contents.
  return a.rootAssembly.sets.size() == b.rootAssembly.sets.size() &&
         a.rootAssembly.surfaces.size() == b.rootAssembly.surfaces.size();
}

// Each row makes one step with begin() and commit() on a sample of its own, then walks it back and
// forth once.
TEST(UndoHistory, EachKindOfChangeIsUndoneAndRedoneExactly) {
  struct Case {
    const char* what;
    std::function<void(M::Part&, M::Model&)> change;
    size_t keptNodes;  // at most this many nodes in the step: what changed, not a copy
  } cases[] = {
      {"a node moved", [](M::Part& p, M::Model&) { p.nodes[4].x += 1.5; }, 1},
      {"every node moved", [](M::Part& p, M::Model&) { for (M::Node& n : p.nodes) n.z -= 2; }, 9},
      {"nodes and elements added at the end",
       [](M::Part& p, M::Model&) {
         p.nodes.push_back({100, 0, 0, 9});
         p.elements.add(50, "Shell4", {1, 2, 100, 4});
       },
       1},
      {"an element removed from the middle, another added",
       [](M::Part& p, M::Model&) {
         p.elements.remove({1});
         p.elements.add(60, "Shell4", {5, 6, 9, 8});
       },
       0},
      {"a node removed and an element changed in place",
       [](M::Part& p, M::Model&) {
         // Erasing the first node shifts all later ones down a place. The step may still hold just
         // 1 node, so the nodes that only shifted must not count as changed.
         p.nodes.erase(p.nodes.begin());
         p.elements.nodesToChange(2)[0] = 9;
       },
       1},
      {"sets and surfaces made and changed",
       [](M::Part& p, M::Model& m) {
         p.nodeSets.push_back({"New-Set", {1, 2}, ""});
         p.surfaces[0].labels.push_back(3);
         m.rootAssembly.sets.push_back({"Made", {9}, "Plate-A"});
       },
       0},
      {"only the faces of a surface changed",
       [](M::Part& p, M::Model&) { p.surfaces[0].faces = {2, 2, 1, 2}; },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M sample = M::standard();
    M::Model& model = *sample.findModel("Bracket");
    // A full copy, not a reference: model is changed in place below, and this is what undo has to
    // bring back.
    const M::Model original = model;
    zorK_UndoHistory history;
    history.begin(model);
    c.change(model.parts[0], model);
    const M::Model changed = model;
    ASSERT_TRUE(history.commit(model, "edtK_Test"));
    ASSERT_EQ(history.history().size(), 1u);
    size_t kept = 0;
    // Takes the largest number of nodes held by any one part of the step. The row that moves one
    // node allows 1, so a step that stored all nodes of the part would fail here.
    for (const auto& p : history.history()[0].parts) kept = std::max(kept, p.nodes.held.size());
    EXPECT_LE(kept, c.keptNodes);
    EXPECT_EQ(history.undoName(), "edtK_Test");
    std::string summary;
    ASSERT_TRUE(history.undo(sample, summary));
    EXPECT_TRUE(equal(model, original));
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.redoName(), "edtK_Test");
    ASSERT_TRUE(history.redo(sample, summary));
    EXPECT_TRUE(equal(model, changed));
    // The only step is done again by now, so a further redo has nothing to take and returns false.
    EXPECT_FALSE(history.redo(sample, summary));
  }
}

// Covers the order of steps: an empty change, a commit without begin(), undo past the first step,
// and a new step made while another one stands undone.
TEST(UndoHistory, ANewStepDropsWhatWasUndoneAndNoChangeIsNoStep) {
  M sample = M::standard();
  M::Model& model = *sample.findModel("Bracket");
  zorK_UndoHistory history;
  history.begin(model);
  EXPECT_FALSE(history.commit(model, "nothing"));
  EXPECT_FALSE(history.canUndo());
  // The commit before has ended the step, although it found no change, so this one has no begin()
  // to go with.
  EXPECT_FALSE(history.commit(model, "no begin"));
  // Two steps on the same node take its x from 0 to 1 and then to 3. Undoing the second must give
  // 1, which shows that one undo takes back one step only.
  for (double dx : {1.0, 2.0}) {
    history.begin(model);
    model.parts[0].nodes[0].x += dx;
    ASSERT_TRUE(history.commit(model, "move " + std::to_string((int)dx)));
  }
  std::string summary;
  ASSERT_TRUE(history.undo(sample, summary));
  EXPECT_EQ(summary, "1 node, 0 elements, 0 lists of sets and surfaces");
  EXPECT_EQ(model.parts[0].nodes[0].x, 1.0);
  // "move 2" is undone at this point and could be redone. Committing "other" has to drop it, since
  // redoing it would put back an x from a model that no longer exists. Two undos then remain:
  // "other" and "move 1".
  history.begin(model);
  model.parts[0].nodes[1].y += 7;
  ASSERT_TRUE(history.commit(model, "other"));
  EXPECT_FALSE(history.canRedo());
  ASSERT_TRUE(history.undo(sample, summary));
  ASSERT_TRUE(history.undo(sample, summary));
  EXPECT_EQ(model.parts[0].nodes[0].x, 0.0);
  EXPECT_EQ(model.parts[0].nodes[1].y, 0.0);
  EXPECT_FALSE(history.undo(sample, summary));
  // The model of the steps gone (another file): nothing to undo there.
  ASSERT_TRUE(history.redo(sample, summary));
  // Two steps were undone and one redone, so one redo is still waiting. The false below therefore
  // comes from the other database, which is made empty, and not from a lack of steps.
  M other;
  EXPECT_FALSE(history.redo(other, summary));
}

// A recorded step holds what the procedure said it changes and what did change, nothing of the
// rest of the part: each row's step is checked for what it keeps while done, and the model for
// coming back exactly through undo and redo (twice, so that what the step swaps in holds too).
TEST(UndoHistory, ARecordedStepHoldsOnlyWhatChanged) {
  struct Case {
    const char* what;
    std::function<void(zorK_UndoHistory&, M::Part&)> change;
    // Gone counts what the change took out or replaced and came what it put in. A moved node is
    // one of each, an added one only came. Held is what the step stores itself while it is done,
    // which is what undo will need.
    size_t heldNodes, goneNodes, cameNodes, heldElements, goneElements, cameElements, regionLists;
    const char* summary;
  } cases[] = {
      {"one node of many told, one moved",
       [](zorK_UndoHistory& h, M::Part& p) {
         // Three nodes are announced and one is moved. The commit has to drop the two that stayed
         // the same, hence 1 held and not 3.
         h.changingNodes(p, {0, 4, 8});
         p.nodes[4].x += 1.5;
       },
       1, 1, 1, 0, 0, 0, 0, "1 node, 0 elements, 0 lists of sets and surfaces"},
      {"nodes told and moved by nothing: no step", [](zorK_UndoHistory& h, M::Part& p) { h.changingNodes(p, {1, 2}); },
       0, 0, 0, 0, 0, 0, 0, nullptr},
      {"nodes and elements added, and a set: their places only, nothing held",
       [](zorK_UndoHistory& h, M::Part& p) {
         h.addingNodes(p);
         h.addingElements(p);
         // The number picks the list of the part: 1 goes with elementSets here, and 2 stands for
         // the surfaces in a later row.
         h.addingRegions(p, 1);
         p.nodes.push_back({100, 0, 0, 9});
         p.nodes.push_back({101, 1, 0, 9});
         p.elements.add(50, "Shell4", {1, 2, 101, 100});
         p.elementSets.push_back({"New", {50}, ""});
       },
       0, 0, 2, 0, 0, 1, 1, "2 nodes, 1 element, 1 list of sets or surfaces"},
      {"elements removed from the middle, others added after",
       [](zorK_UndoHistory& h, M::Part& p) {
         // Both calls come before the removal, while the old elements and labels are still there
         // to be stored. addingElements comes after it, when the end of the list is where element
         // 60 will go. With 2 gone and 1 come the summary says 2 elements: the larger number, not
         // the sum.
         h.removingElements(p, {1, 2});
         h.changingRegions(p, 1);
         p.elements.remove({1, 2});
         p.elementSets[0].labels = {1, 4};
         h.addingElements(p);
         p.elements.add(60, "Shell4", {5, 6, 9, 8});
       },
       0, 0, 0, 2, 2, 1, 1, "0 nodes, 2 elements, 1 list of sets or surfaces"},
      {"a surface list told as changed but left alone: no step",
       [](zorK_UndoHistory& h, M::Part& p) { h.changingRegions(p, 2); }, 0, 0, 0, 0, 0, 0, 0, nullptr},
      {"the record of layered faces grown",
       [](zorK_UndoHistory& h, M::Part& p) {
         // Layered faces appear in none of the summary's three counts, so this step reads as all
         // zeros and yet must exist and be undoable.
         h.addingLayered(p);
         p.layered.push_back({1, 0});
       },
       0, 0, 0, 0, 0, 0, 0, "0 nodes, 0 elements, 0 lists of sets and surfaces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M sample = M::standard();
    M::Model& model = *sample.findModel("Bracket");
    const M::Model original = model;
    zorK_UndoHistory history;
    history.beginRecorded(model);
    ASSERT_TRUE(history.recording());
    c.change(history, model.parts[0]);
    const M::Model changed = model;
    const bool made = history.commit(model, "edtK_Test");
    EXPECT_FALSE(history.recording());
    // A null summary marks a row that must make no step. Such a row leaves the loop below, so the
    // null is never compared with a string.
    ASSERT_EQ(made, c.summary != nullptr);
    if (!made) {
      EXPECT_FALSE(history.canUndo());
      continue;
    }
    const zorK_UndoHistory::Step& step = history.history().at(0);
    // Only the first part is touched, so the step may name one part at most. It may also name
    // none, and then there are no counts to check.
    ASSERT_LE(step.parts.size(), 1u);
    if (!step.parts.empty()) {
      const zorK_UndoHistory::PartChange& p = step.parts[0];
      EXPECT_EQ(p.nodes.held.size(), c.heldNodes);
      EXPECT_EQ(p.nodes.goneCount(), c.goneNodes);
      EXPECT_EQ(p.nodes.cameCount(), c.cameNodes);
      EXPECT_EQ(p.elements.held.size(), c.heldElements);
      EXPECT_EQ(p.elements.goneCount(), c.goneElements);
      EXPECT_EQ(p.elements.cameCount(), c.cameElements);
    }
    EXPECT_EQ(step.regions.size(), c.regionLists);
    for (const zorK_UndoHistory::RegionChange& r : step.regions)
      EXPECT_TRUE(r.list.held.empty() || r.list.whole) << "a list added to holds nothing while done";
    std::string summary;
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(history.undo(sample, summary));
      EXPECT_EQ(summary, c.summary);
      EXPECT_TRUE(equal(model, original));
      // equal() leaves the layered record out, so it is compared on its own after each undo and
      // redo.
      EXPECT_EQ(model.parts[0].layered, original.parts[0].layered);
      ASSERT_TRUE(history.redo(sample, summary));
      EXPECT_TRUE(equal(model, changed));
      EXPECT_EQ(model.parts[0].layered, changed.parts[0].layered);
    }
  }
}

// Undone, the elements and nodes a step added are held by the step alone: the model hands their
// room back; redone, the step holds them no more.
TEST(UndoHistory, UndoingAnAdditionMovesItIntoTheStepAndRedoBack) {
  // Adds enough nodes and elements that room left behind by an undo would show clearly in the
  // sizes checked below.
  M sample = M::standard();
  M::Model& model = *sample.findModel("Bracket");
  // This reference is used after undo and redo as well, so the test relies on both changing the
  // part in place.
  M::Part& part = model.parts[0];
  const size_t nodes = part.nodes.size(), elements = part.elements.size();
  zorK_UndoHistory history;
  history.beginRecorded(model);
  history.addingNodes(part);
  history.addingElements(part);
  // Labels run from 1000 to 20999, clear of the sample's small ones. Each element names the node
  // added with it, so the last one reads 1, 2, 20999, 4 after the redo.
  for (int i = 0; i < 20000; ++i) {
    part.nodes.push_back({1000 + i, 0, 0, (double)i});
    part.elements.add(1000 + i, "Shell4", {1, 2, 1000 + i, 4});
  }
  ASSERT_TRUE(history.commit(model, "many"));
  EXPECT_TRUE(history.history()[0].parts[0].nodes.held.empty());
  EXPECT_TRUE(history.history()[0].parts[0].elements.held.empty());
  std::string summary;
  ASSERT_TRUE(history.undo(sample, summary));
  EXPECT_EQ(summary, "20000 nodes, 20000 elements, 0 lists of sets and surfaces");
  EXPECT_EQ(part.nodes.size(), nodes);
  EXPECT_EQ(part.elements.size(), elements);
  // Shrinking a vector keeps its capacity, so the size check alone would pass with room for 20000
  // nodes still taken. The element bound of 20000 bytes is less than one byte for each element
  // added.
  EXPECT_LT(part.nodes.capacity(), 1000u) << "the nodes' room handed back";
  EXPECT_LT(part.elements.bytes(), 20000u) << "the elements' room handed back";
  EXPECT_EQ(history.history()[0].parts[0].nodes.held.size(), 20000u);
  EXPECT_EQ(history.history()[0].parts[0].elements.held.size(), 20000u);
  ASSERT_TRUE(history.redo(sample, summary));
  EXPECT_EQ(part.nodes.size(), nodes + 20000);
  EXPECT_EQ(part.elements.back().nodes, (std::vector<int>{1, 2, 20999, 4}));
  EXPECT_TRUE(history.history()[0].parts[0].nodes.held.empty());
  EXPECT_EQ(history.history()[0].parts[0].elements.held.size(), 0u);
}

// A refused reply's step is dropped, and records outside a recorded step count for nothing.
TEST(UndoHistory, AnAbandonedStepAndRecordsWithoutOneLeaveNoStep) {
  M sample = M::standard();
  M::Model& model = *sample.findModel("Bracket");
  zorK_UndoHistory history;
  // Announced with no step begun: the call must be harmless and must not count towards a later
  // commit.
  history.changingNodes(model.parts[0], {0});
  model.parts[0].nodes[0].x += 1;
  EXPECT_FALSE(history.commit(model, "not begun"));
  history.beginRecorded(model);
  history.changingNodes(model.parts[0], {0});
  model.parts[0].nodes[0].x += 1;
  // Drops the begun step with its records, so the commit after it finds nothing to close, just as
  // if beginRecorded() had not been called.
  history.abandon();
  EXPECT_FALSE(history.commit(model, "abandoned"));
  EXPECT_FALSE(history.canUndo());
}
}
