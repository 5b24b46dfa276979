// What the 3D view draws after a change it follows piece by piece (a move, elements that come
// or go, an offset, the undo of each) is what it draws of the part made whole: the same faces
// (each turning the same way), nodes and normals. And the view follows a reply's step, an undo
// and a redo, and the picks of edtK_CreateElement, without making the part whole.
#include "MeshViewTest.h"
#include "zor_test_support.h"

#include "zorC_TrafficLog.h"
#include "zorG_MeshScene.h"
#include "zorG_MeshView3D.h"
#include "zorK_Kernel.h"
#include "zorK_OffsetMesher.h"
#include "zorK_UndoHistory.h"

#include "session/sesG_SessionState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>

namespace {
typedef zorK_ModelDatabase M;

int gridLabel(int i, int j, int k) { return 1 + i + 4 * (j + 4 * k); }

// A block of 2 x 1 x 1 hexahedra on the nodes of a 4 x 4 x 4 grid (labels by place), with a
// shell on the block's top over the first one.
M::Part block() {
  M::Part p{"Block", true, 3, {}, {}, {}, {}, {}};
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) p.nodes.push_back({gridLabel(i, j, k), (double)i, (double)j, (double)k});
  auto hex = [&](int i, int j, int k) {
    p.elements.add((int)p.elements.size() + 1, "Hex8",
                   {gridLabel(i, j, k), gridLabel(i + 1, j, k), gridLabel(i + 1, j + 1, k), gridLabel(i, j + 1, k),
                    gridLabel(i, j, k + 1), gridLabel(i + 1, j, k + 1), gridLabel(i + 1, j + 1, k + 1),
                    gridLabel(i, j + 1, k + 1)});
  };
  hex(0, 0, 0);
  hex(1, 0, 0);
  p.elements.add((int)p.elements.size() + 1, "Shell4",
                 {gridLabel(0, 0, 1), gridLabel(1, 0, 1), gridLabel(1, 1, 1), gridLabel(0, 1, 1)});
  return p;
}

void addHex(M::Part& p, int i, int j, int k) {
  p.elements.add(p.elements.largestLabel() + 1, "Hex8",
                 {gridLabel(i, j, k), gridLabel(i + 1, j, k), gridLabel(i + 1, j + 1, k), gridLabel(i, j + 1, k),
                  gridLabel(i, j, k + 1), gridLabel(i + 1, j, k + 1), gridLabel(i + 1, j + 1, k + 1),
                  gridLabel(i, j + 1, k + 1)});
}

// What a scene draws, by labels: each face as its corners from the least label on, in its turn,
// whether it is a shell and how many solids' faces it hides, sorted; each node's place and normal.
struct Drawn {
  std::vector<std::vector<int>> faces;
  std::map<int, std::array<float, 6>> nodes;
};

Drawn drawnOf(const zorG_MeshScene& scene) {
  Drawn d;
  const zorG_DrawnFaces& f = scene.drawnFaces();
  for (int pool = 0; pool < 2; ++pool)
    for (size_t s = 0; s < f.slots(pool); ++s) {
      unsigned c[4];
      f.corners(pool, s, c);
      const int n = pool == 1 ? 4 : 3;
      std::vector<int> labels;
      for (int k = 0; k < n; ++k) labels.push_back(scene.labelAt(c[k]));
      std::rotate(labels.begin(), std::min_element(labels.begin(), labels.end()), labels.end());
      labels.push_back(f.isShell(pool, s) ? 1 : 0);
      labels.push_back(f.solidsUnder(pool, s));
      d.faces.push_back(labels);
    }
  std::sort(d.faces.begin(), d.faces.end());
  for (size_t i = 0; i < scene.nodeCount(); ++i) {
    std::array<float, 6> v;
    for (int k = 0; k < 3; ++k) {
      v[(size_t)k] = scene.positions()[3 * i + (size_t)k];
      v[3 + (size_t)k] = scene.nodeNormals()[3 * i + (size_t)k];
    }
    d.nodes[scene.labelAt(i)] = v;
  }
  return d;
}

void expectSame(const Drawn& followed, const Drawn& whole) {
  EXPECT_EQ(followed.faces, whole.faces);
  ASSERT_EQ(followed.nodes.size(), whole.nodes.size());
  for (const auto& n : whole.nodes) {
    auto it = followed.nodes.find(n.first);
    ASSERT_NE(it, followed.nodes.end()) << "node " << n.first;
    for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(it->second[k], n.second[k], 1e-5) << "node " << n.first << " " << k;
  }
}

TEST(SceneChanges, AChangeFollowedIsDrawnAsThePartMadeWhole) {
  struct Case {
    const char* what;
    std::function<void(M::Part&)> change;
    size_t triangles;  // drawn after the change
    bool undoFollowed;
  } cases[] = {
      {"a node moves", [](M::Part& p) { p.nodes[(size_t)gridLabel(1, 0, 1) - 1].z += 0.25; }, 20, true},
      {"every node moves", [](M::Part& p) { for (M::Node& n : p.nodes) n.x = n.x * 2 + n.z * 0.1; }, 20, true},
      {"a solid on a solid's face: the face between them goes",
       [](M::Part& p) { addHex(p, 2, 0, 0); }, 28, true},
      {"a solid on the face under the shell: the shell hides both", [](M::Part& p) { addHex(p, 0, 0, 1); }, 30, true},
      {"a shell on a solid's face hides it",
       [](M::Part& p) {
         p.elements.add(99, "Shell4", {gridLabel(1, 0, 0), gridLabel(2, 0, 0), gridLabel(2, 0, 1), gridLabel(1, 0, 1)});
       },
       20, false},  // undone, the shell goes from over the face: made whole
      {"a solid goes: its neighbour's face comes back",
       [](M::Part& p) { p.elements.remove({1}); }, 12, true},
      {"a solid comes, another goes: the shell hides nothing now",
       [](M::Part& p) {
         addHex(p, 0, 1, 0);
         p.elements.remove({0});
       },
       26, true},
      {"two solid layers on the shell",
       [](M::Part& p) {
         zorK_OffsetRequest r;
         r.thickness = 0.5;
         r.layers = 2;
         zorK_OffsetMesher::apply(p, std::vector<int>{3}, r, true);
       },
       0, true},
      {"a shell layer on the shell",
       [](M::Part& p) {
         zorK_OffsetRequest r;
         r.thickness = 0.5;
         zorK_OffsetMesher::apply(p, std::vector<int>{3}, r, false);
       },
       0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M models;
    models.addModel(M::Model{"M", {block()}, {}});
    M::Model& model = *models.findModel("M");
    zorK_UndoHistory history;
    history.begin(model);
    c.change(model.parts[0]);
    ASSERT_TRUE(history.commit(model, "change"));
    const zorK_UndoHistory::PartChange& change = history.history().back().parts.at(0);

    zorG_MeshScene followed, whole;
    const M::Part before = block();
    followed.rebuild(&before, {});
    ASSERT_TRUE(followed.apply(model.parts[0], change, false));
    whole.rebuild(&model.parts[0], {});
    expectSame(drawnOf(followed), drawnOf(whole));
    if (c.triangles > 0) {
      EXPECT_EQ(followed.triangleCount(), c.triangles);
    }
    EXPECT_EQ(followed.rebuilds(), 1u);

    // Undone: as it was.
    std::string summary;
    ASSERT_TRUE(history.undo(models, summary));
    ASSERT_EQ(followed.apply(model.parts[0], change, true), c.undoFollowed);
    if (!c.undoFollowed) continue;
    whole.rebuild(&before, {});
    expectSame(drawnOf(followed), drawnOf(whole));
  }
}

// The block alone: two hexahedra's outer faces (ten) and the shell over the first one's top,
// which hides that face; nothing of the face they share.
TEST(SceneChanges, ABlockDrawsItsOuterFacesAndTheShellOverOne) {
  const M::Part p = block();
  zorG_MeshScene scene;
  scene.rebuild(&p, {});
  const Drawn d = drawnOf(scene);
  ASSERT_EQ(d.faces.size(), 10u);
  const std::vector<int> shell = {gridLabel(0, 0, 1), gridLabel(1, 0, 1), gridLabel(1, 1, 1), gridLabel(0, 1, 1), 1, 1};
  EXPECT_NE(std::find(d.faces.begin(), d.faces.end(), shell), d.faces.end()) << "the shell, hiding one solid's face";
  for (const std::vector<int>& f : d.faces) {
    const bool between = std::count(f.begin(), f.begin() + 4, gridLabel(1, 0, 0)) && std::count(f.begin(), f.begin() + 4, gridLabel(1, 1, 1));
    EXPECT_FALSE(between && f[4] == 0) << "the face the two share";
  }
}

// A shell goes from over a solid's face whose corners no element of the change gives: the
// scene says it cannot follow, and is made whole.
TEST(SceneChanges, AShellThatGoesFromOverASolidsFaceIsNotFollowed) {
  M::Model model{"M", {block()}, {}};
  zorK_UndoHistory history;
  history.begin(model);
  model.parts[0].elements.truncate(model.parts[0].elements.size() - 1);
  ASSERT_TRUE(history.commit(model, "change"));
  zorG_MeshScene scene;
  const M::Part before = block();
  scene.rebuild(&before, {});
  EXPECT_FALSE(scene.apply(model.parts[0], history.history().back().parts.at(0), false));
}

class SceneFollows : public MeshViewTest {
protected:
  M::Part& plate() { return kernel->model().findModel("Bracket")->parts[0]; }
  void expectAsMadeWhole() {
    zorG_MeshScene whole;
    whole.rebuild(&plate(), kernel->nodeSelection().nodes());
    expectSame(drawnOf(*view->meshScene()), drawnOf(whole));
    EXPECT_EQ(view->meshScene()->chosenIndices(), whole.chosenIndices());
  }
};

TEST_F(SceneFollows, UndoAndRedoOfAnOffsetAndAMoveWithoutMakingThePartWhole) {
  M::Model& model = *kernel->model().findModel("Bracket");
  kernel->history().begin(model);
  zorK_OffsetRequest r;
  r.thickness = 1;
  zorK_OffsetMesher::apply(plate(), r, true);
  ASSERT_TRUE(kernel->history().commit(model, "offset"));
  kernel->history().begin(model);
  plate().nodes[4].z += 0.5;
  ASSERT_TRUE(kernel->history().commit(model, "move"));
  // The view took the part whole when it opened; the steps have not been drawn yet.
  kernel->modelChanged();
  const size_t builds = view->meshScene()->rebuilds();
  for (bool undo : {true, true, false, false, true}) {
    SCOPED_TRACE(undo ? "undo" : "redo");
    ASSERT_TRUE(undo ? kernel->undo() : kernel->redo());
    expectAsMadeWhole();
  }
  EXPECT_EQ(view->meshScene()->rebuilds(), builds);
}

// The faces picked to offset stay marked on their nodes through a move, an offset and their
// undo and redo, as a marking made afresh marks them; the offset's settings turned to another
// part take the marks away, and back to this one bring them again.
TEST_F(SceneFollows, PickedFacesStayMarkedThroughTheSteps) {
  auto marked = [&] {
    const zorG_MeshScene& s = *view->meshScene();
    std::vector<std::array<int, 3>> out;
    const std::vector<unsigned>& t = s.markedFaces();
    for (size_t i = 0; i + 2 < t.size(); i += 3) out.push_back({s.labelAt(t[i]), s.labelAt(t[i + 1]), s.labelAt(t[i + 2])});
    return out;
  };
  auto expectAsMarkedAfresh = [&] {
    const std::vector<std::array<int, 3>> now = marked();
    kernel->modelChanged();
    EXPECT_EQ(now, marked());
  };
  M::Model& model = *kernel->model().findModel("Bracket");
  ASSERT_TRUE(view->pickFaces({{plate().elements.label(0), 0}, {plate().elements.label(1), 0}}));
  const std::vector<std::array<int, 3>> picked = marked();
  ASSERT_FALSE(picked.empty());
  kernel->history().begin(model);
  plate().nodes[4].z += 0.5;
  ASSERT_TRUE(kernel->history().commit(model, "move"));
  kernel->history().begin(model);
  zorK_OffsetRequest r;
  r.thickness = 1;
  zorK_OffsetMesher::apply(plate(), r, true);
  ASSERT_TRUE(kernel->history().commit(model, "offset"));
  kernel->modelChanged();
  EXPECT_EQ(marked(), picked);
  for (bool undo : {true, true, false, false, true}) {
    SCOPED_TRACE(undo ? "undo" : "redo");
    ASSERT_TRUE(undo ? kernel->undo() : kernel->redo());
    EXPECT_EQ(marked(), picked);
    expectAsMarkedAfresh();
  }
  kernel->offsetSettings().part = "Other";
  kernel->marksChanged();
  EXPECT_TRUE(marked().empty());
  kernel->offsetSettings().part = "Plate";
  kernel->marksChanged();
  EXPECT_EQ(marked(), picked);
}

TEST_F(SceneFollows, ElementsBuiltFromPickedNodesWithoutMakingThePartWhole) {
  kernel->setElementShape(3);
  kernel->procedureStarted(cow_String("edtK_CreateElement"), cow_String("Mesh Editor"), true);
  const size_t builds = view->meshScene()->rebuilds();
  const size_t triangles = view->meshScene()->triangleCount();
  for (int label : {1, 3, 9, 7, 9, 3}) ASSERT_TRUE(view->pickNode(label));
  EXPECT_EQ(view->meshScene()->triangleCount(), triangles + 2) << "two triangles built";
  expectAsMadeWhole();
  ASSERT_TRUE(kernel->undo());
  expectAsMadeWhole();
  EXPECT_EQ(view->meshScene()->rebuilds(), builds);
}
}  // namespace
