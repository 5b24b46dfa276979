// Undo and redo: each step keeps what changed and puts the model back exactly, whatever the
// procedure did (moved nodes, added and removed elements, new and changed sets).
#include "zorK_UndoHistory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
typedef zorK_ModelDatabase M;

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
  return a.rootAssembly.sets.size() == b.rootAssembly.sets.size() &&
         a.rootAssembly.surfaces.size() == b.rootAssembly.surfaces.size();
}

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
    const M::Model original = model;
    zorK_UndoHistory history;
    history.begin(model);
    c.change(model.parts[0], model);
    const M::Model changed = model;
    ASSERT_TRUE(history.commit(model, "edtK_Test"));
    ASSERT_EQ(history.history().size(), 1u);
    size_t kept = 0;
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
    EXPECT_FALSE(history.redo(sample, summary));
  }
}

TEST(UndoHistory, ANewStepDropsWhatWasUndoneAndNoChangeIsNoStep) {
  M sample = M::standard();
  M::Model& model = *sample.findModel("Bracket");
  zorK_UndoHistory history;
  history.begin(model);
  EXPECT_FALSE(history.commit(model, "nothing"));
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(history.commit(model, "no begin"));
  for (double dx : {1.0, 2.0}) {
    history.begin(model);
    model.parts[0].nodes[0].x += dx;
    ASSERT_TRUE(history.commit(model, "move " + std::to_string((int)dx)));
  }
  std::string summary;
  ASSERT_TRUE(history.undo(sample, summary));
  EXPECT_EQ(summary, "1 node, 0 elements, 0 lists of sets and surfaces");
  EXPECT_EQ(model.parts[0].nodes[0].x, 1.0);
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
  M other;
  EXPECT_FALSE(history.redo(other, summary));
}
}
