// The 3D view: picking on the CPU (nearest node, rectangle, how a pick changes the choice),
// the scene's faces and edges per shape, and a real viewer under the test display: nodes
// fitted into it, picks by screen points, the chosen nodes drawn red, the view following a
// move.
#include "zor_test_support.h"

#include "zorC_TrafficLog.h"
#include "zorG_MeshScene.h"
#include "zorG_MeshView3D.h"
#include "zorG_NodePick.h"
#include "zorK_Kernel.h"
#include "zorK_OffsetMesher.h"

#include "session/sesG_SessionState.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
typedef zorG_NodePick P;
typedef zorK_ModelDatabase M;

TEST(NodePick, NearestNodeWithinReach) {
  // Three nodes: (10, 10), (20, 10), (10, 10) again (a node behind another on the screen).
  const std::vector<float> screen = {10, 10, 20, 10, 10, 10};
  struct Case {
    const char* what;
    float x, y, reach;
    std::vector<unsigned char> visible;
    int expected;
  } cases[] = {
      {"on a node: the first at that place", 10, 10, 8, {}, 0},
      {"nearer the second", 16, 11, 8, {}, 1},
      {"out of reach", 40, 40, 8, {}, -1},
      {"just within reach", 28, 10, 8, {}, 1},
      {"the first is behind the eye", 10, 10, 8, {0, 1, 1}, 2},
      {"none in front", 10, 10, 8, {0, 0, 0}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(P::nearest(screen, c.visible, c.x, c.y, c.reach), c.expected) << c.what;
  EXPECT_EQ(P::nearest({}, {}, 0, 0, 8), -1);
}

TEST(NodePick, RectangleTakesTheNodesInsideBordersIncluded) {
  const std::vector<float> screen = {0, 0, 5, 5, 10, 10, 5, 20};
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    std::vector<unsigned char> visible;
    std::vector<int> expected;
  } cases[] = {
      {"corners in any order", 10, 10, 0, 0, {}, {0, 1, 2}},
      {"a border", 5, 5, 5, 20, {}, {1, 3}},
      {"nothing inside", 11, 11, 30, 15, {}, {}},
      {"hidden nodes left out", 0, 0, 10, 10, {1, 0, 1, 1}, {0, 2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(P::inside(screen, c.visible, c.x1, c.y1, c.x2, c.y2), c.expected) << c.what;
}

TEST(NodePick, APickReplacesAddsToOrRemovesFromTheChoice) {
  struct Case {
    P::Mode mode;
    std::vector<int> chosen, picked, expected;
  } cases[] = {
      {P::REPLACE, {1, 2}, {7, 3, 7}, {7, 3}},
      {P::ADD, {1, 2}, {2, 9, 9}, {1, 2, 9}},
      {P::REMOVE, {1, 2, 3}, {2, 8}, {1, 3}},
      {P::REMOVE, {1}, {1}, {}},
      {P::ADD, {}, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(P::combine(c.chosen, c.picked, c.mode), c.expected) << c.mode;
}

M::Part partOf(const std::string& type, int nodes) {
  M::Part p{"P", true, 3, {}, {}, {}, {}, {}};
  M::Element e{1, type, {}};
  for (int i = 0; i < nodes; ++i) {
    p.nodes.push_back({i + 1, (double)(i % 3), (double)((i / 3) % 3), (double)(i / 9)});
    e.nodes.push_back(i + 1);
  }
  p.elements.push_back(e);
  return p;
}

TEST(MeshScene, FacesAndEdgesOfEachShape) {
  struct Case {
    const char* type;
    int nodes;
    size_t triangles, edges;
  } cases[] = {
      {"Line2", 2, 0, 1},       {"Line3", 3, 0, 2},      {"Tri3", 3, 1, 3},       {"Tri6", 6, 1, 3},
      {"Quad4", 4, 2, 4},       {"Quad8", 8, 2, 4},      {"Shell4", 4, 2, 4},     {"Tet4", 4, 4, 6},
      {"Tet10", 10, 4, 6},      {"Wedge6", 6, 8, 9},     {"Wedge15", 15, 8, 9},   {"Hex8", 8, 12, 12},
      {"Hex20", 20, 12, 12},    {"Pyramid5", 5, 6, 8},   {"Spring3", 3, 0, 2},  // unknown: a line through its nodes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    zorG_MeshScene scene;
    M::Part part = partOf(c.type, c.nodes);
    scene.rebuild(&part, {2});
    EXPECT_EQ(scene.triangles().size(), 3 * c.triangles);
    EXPECT_EQ(scene.edges().size(), 2 * c.edges);
    EXPECT_EQ(scene.nodeCount(), (size_t)c.nodes);
    EXPECT_EQ(scene.chosenIndices(), (std::vector<unsigned>{1}));
  }
  // An element naming a node the part lacks is left out; labels far apart still map.
  M::Part part = partOf("Tri3", 3);
  part.nodes[2].label = 2000000000;
  zorG_MeshScene scene;
  scene.rebuild(&part, {2000000000, 77});
  EXPECT_TRUE(scene.triangles().empty());
  EXPECT_EQ(scene.chosenIndices(), (std::vector<unsigned>{2}));
}

// A frame labels the nodes inside the view (clip coordinates within -w..w, in front of the
// eye), of the chosen ones or of all, and none when more are in the view than it has room for.
TEST(MeshScene, LabelsWhatTheViewShowsWhenTheyCanBeRead) {
  const std::vector<float> xyz = {0, 0, 0,  0.5f, -0.9f, 0.2f,  1.5f, 0, 0,  0, 0, -3,  -1, 1, 1};
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float halved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2};  // w = 2: twice the room
  const float behind[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1};  // w < 0: behind the eye
  const std::vector<unsigned> chosen = {4, 2, 1};
  struct Case {
    const char* what;
    const std::vector<unsigned>* candidates;
    const float* mvp;
    size_t most;
    std::vector<unsigned> expected;
  } cases[] = {
      {"every node", nullptr, identity, 10, {0, 1, 4}},
      {"the chosen, in their order", &chosen, identity, 10, {4, 1}},
      {"more than most", nullptr, identity, 2, {}},
      {"as many as most", nullptr, identity, 3, {0, 1, 4}},
      {"as many as most of the chosen", &chosen, identity, 2, {4, 1}},
      {"a wider view", nullptr, halved, 10, {0, 1, 2, 4}},
      {"behind the eye", nullptr, behind, 10, {}},
      {"no room", &chosen, identity, 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zorG_MeshScene::labelled(xyz, c.candidates, c.mvp, c.most), c.expected) << c.what;
}

class MeshView3D : public ::testing::Test {
protected:
  void SetUp() override {
    sesG_SessionState::Instance().SetModelName(cow_String("Bracket"));
    kernel.reset(new zorK_Kernel(log, zorK_ProcedureRegistry::standard(), zorK_ModelDatabase::standard()));
    kernel->nodeSelection().setPart("Plate");
    window = new FXMainWindow(&zorTestApp(), "view", nullptr, nullptr, DECOR_ALL, 0, 0, 320, 240);
    visual = new FXGLVisual(&zorTestApp(), VISUAL_DOUBLEBUFFER);
    view = new zorG_MeshView3D(window, visual, log, *kernel);
    log.addSink([this](const std::string& line) { lines.push_back(line); });
    window->create();
    window->show(PLACEMENT_SCREEN);
    settle();
    view->fit();
  }
  void TearDown() override {
    delete window;
    delete visual;
    kernel.reset();
  }
  std::pair<int, int> at(int label) {
    int x = -1, y = -1;
    EXPECT_TRUE(view->screenOf(label, x, y)) << label;
    return {x, y};
  }

  zorC_TrafficLog log;
  std::unique_ptr<zorK_Kernel> kernel;
  FXMainWindow* window = nullptr;
  FXGLVisual* visual = nullptr;
  zorG_MeshView3D* view = nullptr;
  std::vector<std::string> lines;
};

TEST_F(MeshView3D, EveryNodeIsInTheViewAfterAFit) {
  ASSERT_EQ(view->meshScene()->nodeCount(), 9u);
  for (int label = 1; label <= 9; ++label) {
    std::pair<int, int> p = at(label);
    EXPECT_GE(p.first, 0) << label;
    EXPECT_LT(p.first, view->getWidth()) << label;
    EXPECT_GE(p.second, 0) << label;
    EXPECT_LT(p.second, view->getHeight()) << label;
  }
  // The plate seen from above: x to the right, y up.
  EXPECT_LT(at(1).first, at(3).first);
  EXPECT_GT(at(1).second, at(7).second);
}

TEST_F(MeshView3D, PicksByScreenPointsChooseAddAndRemove) {
  std::pair<int, int> five = at(5), one = at(1), nine = at(9);
  EXPECT_TRUE(view->pickAt(five.first + 2, five.second - 1, five.first + 2, five.second - 1, P::REPLACE));
  EXPECT_EQ(kernel->nodeSelection().nodes(), (std::vector<int>{5}));
  EXPECT_EQ(lines.back(), "set nodes 5");
  // A rectangle from node 1 to node 5 adds 1, 2, 4 (5 is there already).
  EXPECT_TRUE(view->pickAt(one.first - 3, one.second + 3, five.first + 3, five.second - 3, P::ADD));
  EXPECT_EQ(kernel->nodeSelection().nodes(), (std::vector<int>{5, 1, 2, 4}));
  EXPECT_TRUE(view->pickAt(five.first, five.second, five.first, five.second, P::REMOVE));
  EXPECT_EQ(kernel->nodeSelection().nodes(), (std::vector<int>{1, 2, 4}));
  // A click far from every node keeps the choice.
  size_t logged = lines.size();
  EXPECT_FALSE(view->pickAt(nine.first + 40, nine.second - 40, nine.first + 40, nine.second - 40, P::REPLACE));
  EXPECT_EQ(kernel->nodeSelection().nodes(), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(lines.size(), logged);
}

TEST_F(MeshView3D, TheChosenNodesAreRedAndTheViewFollowsAMove) {
  view->pickAt(at(5).first, at(5).second, at(5).first, at(5).second, P::REPLACE);
  std::vector<unsigned char> pixels;
  view->renderFrame(&pixels);
  ASSERT_EQ(pixels.size(), (size_t)view->getWidth() * view->getHeight() * 3);
  auto pixel = [&](int x, int y) {
    size_t i = ((size_t)y * view->getWidth() + x) * 3;
    return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  std::vector<int> red = pixel(at(5).first, at(5).second);
  EXPECT_GT(red[0], 150);
  EXPECT_LT(red[1], 80);
  EXPECT_LT(red[2], 80);
  // Every corner of the plate where the picking finds it.
  kernel->nodeSelection().setNodes({1, 3, 7, 9});
  kernel->modelChanged();
  view->renderFrame(&pixels);
  for (int label : {1, 3, 7, 9}) {
    std::vector<int> p = pixel(at(label).first, at(label).second);
    EXPECT_GT(p[0], 150) << label;
    EXPECT_LT(p[1], 80) << label;
  }
  std::vector<int> corner = pixel(1, 1);
  EXPECT_GT(corner[0], 150) << "background";
  EXPECT_GT(corner[2], 150) << "background";

  // Node 5 moves towards node 6: the scene follows the kernel's change notice.
  std::pair<int, int> before = at(5);
  for (M::Node& n : kernel->model().findModel("Bracket")->parts[0].nodes)
    if (n.label == 5) n.x += 2.5;
  kernel->modelChanged();
  std::pair<int, int> after = at(5);
  EXPECT_GT(after.first, before.first);
  EXPECT_LT(after.first, at(6).first);
}

// The offset procedures' marks on the real viewer: the sharp edges yellow, the arrows of the
// two sides sandy brown and purple, all gone once the settings drop them; the layers a
// commit builds are drawn at the kernel's notice.
TEST_F(MeshView3D, TheOffsetMarksAreDrawnInTheirColoursAndTheLayersAsTheyAreBuilt) {
  std::vector<unsigned char> pixels;
  auto pixel = [&](std::pair<int, int> a, std::pair<int, int> b) {
    const int x = (a.first + b.first) / 2, y = (a.second + b.second) / 2;
    size_t i = ((size_t)y * view->getWidth() + x) * 3;
    return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  auto near = [](const std::vector<int>& p, const unsigned char* c) {
    return std::abs(p[0] - c[0]) < 12 && std::abs(p[1] - c[1]) < 12 && std::abs(p[2] - c[2]) < 12;
  };
  const unsigned char* yellow = zorG_MeshScene::SHARP_EDGE_COLOUR;
  const unsigned char* brown = zorG_MeshScene::SIDE_COLOURS[0];
  const unsigned char* purple = zorG_MeshScene::SIDE_COLOURS[1];
  EXPECT_TRUE(near({244, 164, 96}, brown));
  EXPECT_TRUE(near({128, 0, 128}, purple));
  view->renderFrame(&pixels);
  // The middles of the edges 2-5 and 5-8, and of the way from node 5 to 6 and to 4.
  const std::vector<int> before[] = {pixel(at(2), at(5)), pixel(at(5), at(8)), pixel(at(5), at(6)), pixel(at(5), at(4))};
  for (const std::vector<int>& p : before) {
    EXPECT_FALSE(near(p, yellow));
    EXPECT_FALSE(near(p, brown));
    EXPECT_FALSE(near(p, purple));
  }

  zorK_OffsetSettings& offset = kernel->offsetSettings();
  offset.model = "Bracket";
  offset.part = "Plate";
  kernel->offsetMarks().highlighted = {2, 5, 5, 8, 5, 99};  // node 99 is not there
  kernel->offsetMarks().arrows = {{{5, 5, 0}, {9, 5, 0}, 0}, {{5, 5, 0}, {1, 5, 0}, 1}};
  kernel->modelChanged();
  EXPECT_EQ(view->meshScene()->markedEdges().size(), 4u);
  view->renderFrame(&pixels);
  EXPECT_TRUE(near(pixel(at(2), at(5)), yellow));
  EXPECT_TRUE(near(pixel(at(5), at(8)), yellow));
  EXPECT_FALSE(near(pixel(at(4), at(7)), yellow)) << "an edge not marked";
  EXPECT_TRUE(near(pixel(at(5), at(6)), brown));
  EXPECT_TRUE(near(pixel(at(5), at(4)), purple));

  // Marks of another part are not drawn on this one.
  offset.part = "Block";
  kernel->modelChanged();
  view->renderFrame(&pixels);
  EXPECT_FALSE(near(pixel(at(2), at(5)), yellow));
  EXPECT_FALSE(near(pixel(at(5), at(6)), brown));
  offset.part = "Plate";
  kernel->offsetMarks().clear();
  kernel->modelChanged();
  view->renderFrame(&pixels);
  EXPECT_FALSE(near(pixel(at(2), at(5)), yellow));
  EXPECT_FALSE(near(pixel(at(5), at(6)), brown));
  EXPECT_FALSE(near(pixel(at(5), at(4)), purple));

  // Two solid layers on the plate: the view has their nodes and faces at the notice.
  const size_t triangles = view->meshScene()->triangles().size();
  zorK_OffsetRequest r;
  r.thickness = 2;
  r.layers = 2;
  zorK_OffsetMesher::apply(kernel->model().findModel("Bracket")->parts[0], r, true);
  kernel->modelChanged();
  EXPECT_EQ(view->meshScene()->nodeCount(), 36u);  // three planes of new nodes over the base
  EXPECT_EQ(view->meshScene()->triangles().size(), triangles + 3 * 8 * 12);
}

// A mesh whose edges lie closer than the pixels is drawn by its shaded faces alone (its
// edges and nodes would paint it over in their colours); zoomed in until they are apart,
// the edges are there again. The chosen node stays red either way.
TEST_F(MeshView3D, EdgesCloserThanThePixelsAreLeftOutTheFacesStay) {
  M::Part& plate = kernel->model().findModel("Bracket")->parts[0];
  const int side = 300;  // 299 x 299 quadrilaterals in about 216 pixels
  plate.nodes.clear();
  plate.elements.clear();
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) plate.nodes.push_back({j * side + i + 1, (double)i, (double)j, 0.0});
  for (int j = 0; j + 1 < side; ++j)
    for (int i = 0; i + 1 < side; ++i) {
      int a = j * side + i + 1;
      plate.elements.push_back({(int)plate.elements.size() + 1, "Shell4", {a, a + 1, a + side + 1, a + side}});
    }
  const int middle = side / 2 * side + side / 2 + 1;
  kernel->nodeSelection().setNodes({middle});
  kernel->modelChanged();
  view->fit();
  std::vector<unsigned char> pixels;
  auto darkAndLight = [&](int& dark, int& shaded) {
    view->renderFrame(&pixels);
    dark = shaded = 0;
    for (size_t k = 0; k + 2 < pixels.size(); k += 3) {
      if (pixels[k] < 70 && pixels[k + 1] < 70 && pixels[k + 2] < 90) ++dark;
      if (pixels[k + 2] > pixels[k] + 20) ++shaded;  // the faces' blue, lit
    }
  };
  int dark = 0, shaded = 0;
  darkAndLight(dark, shaded);
  EXPECT_EQ(dark, 0);
  EXPECT_GT(shaded, view->getWidth() * view->getHeight() / 4);
  int x = -1, y = -1;
  ASSERT_TRUE(view->screenOf(middle, x, y));
  size_t at = ((size_t)y * view->getWidth() + x) * 3;
  EXPECT_GT(pixels[at], 150);
  EXPECT_LT(pixels[at + 1], 80);

  view->setZoom(view->getZoom() * 8);
  darkAndLight(dark, shaded);
  EXPECT_GT(dark, view->getWidth() * view->getHeight() / 20);
  EXPECT_GT(shaded, view->getWidth() * view->getHeight() / 4);
}
}
