// The 3D view: picking on the CPU (nearest node, rectangle, how a pick changes the choice),
// the scene's faces and edges per shape, the standard views as a table, and a real viewer
// under the test display: nodes fitted into it with room for their labels, each standard
// view's axes on the screen, the default view of a flat and of a solid part, the mouse's
// turns and zooms logged and recorded as the lines that replay them, picks by screen points
// and by label, the chosen nodes drawn red, the view following a move, faces picked to offset
// (the one under a click nearest the eye, those a rectangle holds, never a solid's far side),
// and a picture of a window that shows the view as it draws.
#include "MeshViewTest.h"
#include "zor_test_support.h"

#include "zorC_TrafficLog.h"
#include "zorG_MeshScene.h"
#include "zorG_FacePick.h"
#include "zorG_MeshView3D.h"
#include "zorG_NodePick.h"
#include "zorG_ScreenGrid.h"
#include "zorG_Snapshot.h"
#include "zorG_ViewOrientation.h"
#include "zorK_Kernel.h"
#include "zorK_OffsetMesher.h"

#include "automation/KUIActionRecorder.h"
#include "session/sesG_SessionState.h"

#include <FXPNGImage.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace {
typedef zorG_NodePick P;
typedef zorK_ModelDatabase M;
typedef zorG_ViewOrientation O;
typedef std::vector<std::string> Lines;

// The standard views by their angles, and the angles of any rotation back.
TEST(ViewOrientation, StandardViewsByNameAndAnglesBothWays) {
  struct Case {
    const char* name;
    O::Standard view;
    double azimuth, elevation;
  } cases[] = {
      {"iso", O::ISO, 45, 35.26439}, {"top", O::TOP, 0, 90},     {"bottom", O::BOTTOM, 0, -90},
      {"front", O::FRONT, 0, 0},     {"back", O::BACK, 180, 0},  {"left", O::LEFT, -90, 0},
      {"right", O::RIGHT, 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    O::Standard named = O::STANDARD_COUNT;
    ASSERT_TRUE(O::named(c.name, named));
    EXPECT_EQ(named, c.view);
    EXPECT_STREQ(O::nameOf(c.view), c.name);
    O::Angles a = O::anglesOf(c.view);
    EXPECT_NEAR(a.azimuth, c.azimuth, 1e-5);
    EXPECT_NEAR(a.elevation, c.elevation, 1e-5);
    EXPECT_EQ(a.roll, 0.0);
    O::Angles back = O::anglesOf(O::rotationOf(a));
    EXPECT_NEAR(back.azimuth, c.azimuth, 1e-3);
    EXPECT_NEAR(back.elevation, c.elevation, 1e-3);
    EXPECT_NEAR(back.roll, 0.0, 1e-3);
  }
  O::Standard none;
  EXPECT_FALSE(O::named("Iso", none));
  EXPECT_FALSE(O::named("fit", none));
  // Any angles come back as they went, in their ranges; straight down the roll takes the turn.
  struct Turn {
    O::Angles in, out;
  } turns[] = {
      {{30, 20, 0}, {30, 20, 0}},       {{-120, -45, 15}, {-120, -45, 15}}, {{390, 10, -170}, {30, 10, -170}},
      {{200, 60, 0}, {-160, 60, 0}},    {{0, 90, 30}, {0, 90, 30}},          {{40, 90, 0}, {0, 90, -40}},
      {{0, -90, 0}, {0, -90, 0}},       {{10, 5, 180}, {10, 5, 180}},
  };
  for (const Turn& t : turns) {
    O::Angles a = O::anglesOf(O::rotationOf(t.in));
    SCOPED_TRACE(std::to_string(t.in.azimuth) + " " + std::to_string(t.in.elevation) + " " + std::to_string(t.in.roll));
    EXPECT_NEAR(a.azimuth, t.out.azimuth, 2e-3);
    EXPECT_NEAR(a.elevation, t.out.elevation, 2e-3);
    EXPECT_NEAR(std::fabs(a.roll), std::fabs(t.out.roll), 2e-3);
    EXPECT_NEAR(a.roll, t.out.roll, t.out.roll == 180 ? 360.01 : 2e-3);
  }
}

TEST(ViewOrientation, AFlatMeshOpensSquareOnAndAnyOtherFromIso) {
  struct Case {
    const char* what;
    FXRangef box;
    O::Standard view;
  } cases[] = {
      {"in an x-y plane", FXRangef(0, 10, 0, 5, 2, 2), O::TOP},
      {"in an x-z plane", FXRangef(0, 10, 3, 3, 0, 5), O::FRONT},
      {"in a y-z plane", FXRangef(1, 1, 0, 10, 0, 5), O::RIGHT},
      {"a solid", FXRangef(0, 10, 0, 10, 0, 4), O::ISO},
      {"a thin plate, still with depth", FXRangef(0, 10, 0, 10, 0, 0.01f), O::ISO},
      {"a single node", FXRangef(1, 1, 1, 1, 1, 1), O::TOP},
  };
  for (const Case& c : cases) EXPECT_EQ(O::defaultFor(c.box), c.view) << c.what;
}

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

// The grid a view keeps of its nodes on the screen picks what a pass over all the nodes picks:
// nodes on one place, on the border of a cell, off the view, behind the eye, not a number.
TEST(ScreenGrid, PicksAsAPassOverEveryNode) {
  std::vector<float> screen;
  std::vector<unsigned char> visible;
  unsigned seed = 7;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (int i = 0; i < 3000; ++i) {
    const float x = (float)(next() % 4000) / 10.0f - 40.0f, y = (float)(next() % 3200) / 10.0f - 40.0f;
    screen.insert(screen.end(), {x, y});
    visible.push_back(next() % 7 != 0);
  }
  screen.insert(screen.end(), {16, 16, 16, 16, 32, 0, std::nanf(""), 5, 1e30f, -1e30f});
  visible.insert(visible.end(), {1, 1, 1, 1, 1});
  zorG_ScreenGrid grid;
  grid.build(screen, visible, 320, 240);
  for (float x : {-12.0f, 0.0f, 16.0f, 31.9f, 100.5f, 319.0f, 330.0f})
    for (float y : {-9.0f, 0.0f, 16.0f, 47.5f, 239.0f, 250.0f}) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      EXPECT_EQ(grid.nearest(x, y, 8), P::nearest(screen, visible, x, y, 8));
      EXPECT_EQ(grid.nearest(x, y, 0.5f), P::nearest(screen, visible, x, y, 0.5f));
    }
  struct Rectangle {
    float x1, y1, x2, y2;
  } rectangles[] = {{0, 0, 320, 240}, {-100, -100, 1000, 1000}, {16, 16, 16, 16}, {300, 10, 20, 200}, {50, 60, 51, 61}};
  for (const Rectangle& r : rectangles)
    EXPECT_EQ(grid.inside(r.x1, r.y1, r.x2, r.y2), P::inside(screen, visible, r.x1, r.y1, r.x2, r.y2));
  zorG_ScreenGrid none;
  EXPECT_EQ(none.nearest(1, 1, 8), -1);
  none.build({}, {}, 320, 240);
  EXPECT_TRUE(none.inside(0, 0, 320, 240).empty());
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

// Two unit squares on the screen, one over the other, the second nearer the eye; a third turned
// the other way round (seen from behind, when it is a face of a solid); a fourth seen edge on.
TEST(FacePick, TheFaceUnderAClickNearestTheEyeAndTheFacesARectangleHolds) {
  // Points 0-3: a square from (10, 10) to (20, 20), down first then right, which is
  // counterclockwise as the eye sees it (the screen's y runs down); 4-7 the same square nearer;
  // 8-11 a square from (30, 10) to (40, 20), right first, the other way round; 12-14 three
  // points on one line.
  const std::vector<float> screen = {10, 10, 10, 20, 20, 20, 20, 10,  10, 10, 10, 20, 20, 20, 20, 10,
                                     30, 10, 40, 10, 40, 20, 30, 20,  50, 10, 55, 15, 60, 20};
  const std::vector<float> depth = {-5, -5, -5, -5, -1, -1, -1, -1, -3, -3, -3, -3, -2, -2, -2};
  const std::vector<int> start = {0, 4, 8, 12, 15};
  const std::vector<int> corners = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  struct Case {
    const char* what;
    float x, y;
    std::vector<unsigned char> visible, outward;
    int expected;
  } cases[] = {
      {"inside both squares: the nearer", 15, 15, {}, {}, 1},
      {"on a border", 10, 15, {}, {}, 1},
      {"the nearer one behind the eye", 15, 15, {1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, 0},
      {"the square turned the other way, seen from both sides", 35, 15, {}, {}, 2},
      {"the same, a face of a solid seen from behind", 35, 15, {}, {0, 0, 1, 0}, -1},
      {"a solid's face turned to the eye", 15, 15, {}, {1, 1, 1, 1}, 1},
      {"a face seen edge on", 55, 15, {}, {}, -1},
      {"outside every face", 25, 15, {}, {}, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zorG_FacePick::under(screen, depth, c.visible, c.outward, start, corners, c.x, c.y), c.expected) << c.what;
  EXPECT_EQ(zorG_FacePick::inside(screen, {}, {}, start, corners, 0, 0, 45, 30), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(zorG_FacePick::inside(screen, {}, {0, 0, 1, 0}, start, corners, 0, 0, 45, 30), (std::vector<int>{0, 1}))
      << "a solid's face seen from behind is on its far side";
  EXPECT_EQ(zorG_FacePick::inside(screen, {}, {}, start, corners, 14, 14, 16, 16), (std::vector<int>{0, 1}))
      << "by their middles";
  EXPECT_EQ(zorG_FacePick::under(screen, {}, {}, {}, start, corners, 15, 15), -1) << "no depths";
}

M::Part partOf(const std::string& type, int nodes) {
  M::Part p{"P", true, 3, {}, {}, {}, {}, {}};
  std::vector<int> corners;
  for (int i = 0; i < nodes; ++i) {
    p.nodes.push_back({i + 1, (double)(i % 3), (double)((i / 3) % 3), (double)(i / 9)});
    corners.push_back(i + 1);
  }
  p.elements.add(1, type, corners);
  return p;
}

TEST(MeshScene, FacesAndEdgesOfEachShape) {
  struct Case {
    const char* type;
    int nodes;
    size_t triangles, edges;
  } cases[] = {
      // The edges drawn are the borders of the faces drawn: a lone solid's edge is on two faces.
      {"Line2", 2, 0, 1},       {"Line3", 3, 0, 2},      {"Tri3", 3, 1, 3},       {"Tri6", 6, 1, 3},
      {"Quad4", 4, 2, 4},       {"Quad8", 8, 2, 4},      {"Shell4", 4, 2, 4},     {"Tet4", 4, 4, 12},
      {"Tet10", 10, 4, 12},     {"Wedge6", 6, 8, 18},    {"Wedge15", 15, 8, 18},  {"Hex8", 8, 12, 24},
      {"Hex20", 20, 12, 24},    {"Pyramid5", 5, 6, 16},  {"Spring3", 3, 0, 2},  // unknown: a line through its nodes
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

// A frame labels the nodes in sight, of the chosen ones or of all, and none when more are in
// sight than it has room for: their labels would only cover one another.
TEST(MeshScene, LabelsWhatIsInSightWhenTheyCanBeRead) {
  const std::vector<unsigned char> inSight = {1, 1, 0, 0, 1};
  const std::vector<unsigned> chosen = {4, 2, 1};
  struct Case {
    const char* what;
    const std::vector<unsigned>* candidates;
    size_t most;
    std::vector<unsigned> expected;
  } cases[] = {
      {"every node in sight", nullptr, 10, {0, 1, 4}},
      {"the chosen in sight, in their order", &chosen, 10, {4, 1}},
      {"more than most", nullptr, 2, {}},
      {"as many as most", nullptr, 3, {0, 1, 4}},
      {"as many as most of the chosen", &chosen, 2, {4, 1}},
      {"no room", &chosen, 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zorG_MeshScene::labelled(inSight, c.candidates, c.most), c.expected) << c.what;
}

class MeshView3D : public MeshViewTest {
protected:
  void SetUp() override {
    makeView();
    log.addSink([this](const std::string& line) { lines.push_back(line); });
    showView();
    view->fit();
  }
  std::pair<int, int> at(int label) {
    int x = -1, y = -1;
    EXPECT_TRUE(view->screenOf(label, x, y)) << label;
    return {x, y};
  }
  // Where the world's direction d goes on the screen from the middle of the view (y down).
  std::pair<int, int> screenDirection(const FXVec3f& d) {
    FXint ox = 0, oy = 0, x = 0, y = 0;
    view->eyeToScreen(ox, oy, view->worldToEye(view->getCenter()));
    view->eyeToScreen(x, y, view->worldToEye(view->getCenter() + d * ((float)view->worldPix() * 50.0f)));
    return {x - ox, y - oy};
  }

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

// The fit looks at the middle of the part shown, also when it is as long as the part before
// (the plate and the block are both 10 across), which leaves the viewer's distance as it was.
TEST_F(MeshView3D, AFitCentresAPartAsLongAsTheOneBefore) {
  kernel->nodeSelection().setPart("Block");
  kernel->modelChanged();
  for (O::Standard v : {O::ISO, O::FRONT}) {
    SCOPED_TRACE(O::nameOf(v));
    if (v != O::ISO) view->showStandard(v);
    FXint x = 0, y = 0;
    view->eyeToScreen(x, y, view->worldToEye(FXVec3f(5, 5, 2)));
    EXPECT_NEAR(x, view->getWidth() / 2, 1);
    EXPECT_NEAR(y, view->getHeight() / 2, 1);
    for (int label = 1; label <= 8; ++label) {
      EXPECT_GE(at(label).second, 0) << label;
      EXPECT_LT(at(label).second, view->getHeight()) << label;
    }
  }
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

  // Two solid layers on the plate: the view has their nodes and outer faces at the notice (on
  // new nodes, so the first layer's bottom is not the plate's: its four, the top's four and the
  // sixteen round the sides, none of the faces the layers share).
  const size_t triangles = view->meshScene()->triangles().size();
  zorK_OffsetRequest r;
  r.thickness = 2;
  r.layers = 2;
  zorK_OffsetMesher::apply(kernel->model().findModel("Bracket")->parts[0], r, true);
  kernel->modelChanged();
  EXPECT_EQ(view->meshScene()->nodeCount(), 36u);  // three planes of new nodes over the base
  EXPECT_EQ(view->meshScene()->triangles().size(), triangles + 3 * 2 * (4 + 4 + 16));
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
      plate.elements.add((int)plate.elements.size() + 1, "Shell4", {a, a + 1, a + side + 1, a + side});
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

// Each standard view puts the world's axes where its name says: right and up on the screen.
TEST_F(MeshView3D, EachStandardViewShowsTheAxesItsNameSays) {
  struct Case {
    O::Standard view;
    FXVec3f right, up;
  } cases[] = {
      {O::FRONT, {1, 0, 0}, {0, 0, 1}},  {O::BACK, {-1, 0, 0}, {0, 0, 1}}, {O::RIGHT, {0, 1, 0}, {0, 0, 1}},
      {O::LEFT, {0, -1, 0}, {0, 0, 1}},  {O::TOP, {1, 0, 0}, {0, 1, 0}},   {O::BOTTOM, {1, 0, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(O::nameOf(c.view));
    view->showStandard(c.view);
    std::pair<int, int> r = screenDirection(c.right), u = screenDirection(c.up);
    EXPECT_NEAR(r.first, 50, 1);
    EXPECT_NEAR(r.second, 0, 1);
    EXPECT_NEAR(u.first, 0, 1);
    EXPECT_NEAR(u.second, -50, 1);
    EXPECT_EQ(lines.back(), std::string("set view ") + O::nameOf(c.view));
  }
  // From iso, z is straight up, x comes to the right and down (towards the eye), y to the
  // right and up.
  view->showStandard(O::ISO);
  std::pair<int, int> x = screenDirection({1, 0, 0}), y = screenDirection({0, 1, 0}), z = screenDirection({0, 0, 1});
  EXPECT_NEAR(z.first, 0, 1);
  EXPECT_LT(z.second, -35);
  EXPECT_GT(x.first, 30);
  EXPECT_GT(x.second, 15);
  EXPECT_GT(y.first, 30);
  EXPECT_LT(y.second, -15);
}

// A chosen node's label is drawn whole wherever the node is in sight, over a face nearer than
// the node that its glyphs cross, and not at all for a node behind the faces: a box from iso
// hides one corner. Each label has the pixels of its digit as a flat plate seen from above
// shows them.
TEST_F(MeshView3D, ALabelShowsWholeForANodeInSightAndNotForAHiddenOne) {
  std::vector<unsigned char> pixels;
  auto labelPixels = [&](int label) {
    kernel->nodeSelection().setNodes({label});
    kernel->modelChanged();
    view->renderFrame(&pixels);
    int count = 0;  // the labels' dark red, not the marker's red
    for (size_t k = 0; k + 2 < pixels.size(); k += 3)
      count += pixels[k] > 150 && pixels[k + 1] < 13 && pixels[k + 2] < 13 ? 1 : 0;
    return count;
  };
  int digit[9] = {};
  for (int label = 1; label <= 8; ++label) {
    digit[label] = labelPixels(label);
    EXPECT_GT(digit[label], 5) << "node " << label << " of the plate";
  }
  kernel->nodeSelection().setPart("Block");
  kernel->modelChanged();
  view->showStandard(O::ISO);
  int hidden = 0;
  for (int label = 1; label <= 8; ++label) {
    SCOPED_TRACE(label);
    const int shown = labelPixels(label);
    if (shown == 0)
      ++hidden;
    else
      EXPECT_EQ(shown, digit[label]) << "a label cut by a face";
  }
  EXPECT_EQ(hidden, 1);
}

// Nodes moved onto one point read as one label that names them all, "4,5,6", five glyphs
// across, not three digits on top of each other.
TEST_F(MeshView3D, NodesOnOnePointShareOneLabelThatNamesThemAll) {
  std::vector<unsigned char> pixels;
  auto labelWidth = [&](const std::vector<int>& chosen) {
    kernel->nodeSelection().setNodes(chosen);
    kernel->modelChanged();
    view->renderFrame(&pixels);
    int left = view->getWidth(), right = -1;
    for (int y = 0; y < view->getHeight(); ++y)
      for (int x = 0; x < view->getWidth(); ++x) {
        const unsigned char* p = &pixels[((size_t)y * view->getWidth() + x) * 3];
        if (p[0] > 150 && p[1] < 13 && p[2] < 13) {  // the labels' dark red
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    return right - left + 1;
  };
  const int digit = labelWidth({5});
  ASSERT_GT(digit, 1);
  for (M::Node& n : kernel->model().findModel("Bracket")->parts[0].nodes)
    if (n.label >= 4 && n.label <= 6) n.x = 7.5;
  const int three = labelWidth({4, 5, 6});
  EXPECT_GE(three, 4 * digit) << "one digit " << digit << " pixels wide";
  EXPECT_LE(three, 8 * digit);
}

// A fit leaves room for the labels: each node's label (a line of text from a little right of
// the node and above it, rightwards) lies within the view, in a flat view and in iso.
TEST_F(MeshView3D, AFitLeavesRoomForTheLabelsOfTheNodesOnTheBorder) {
  kernel->nodeSelection().setPart("Block");
  kernel->modelChanged();
  for (O::Standard v : {O::TOP, O::ISO, O::FRONT}) {
    SCOPED_TRACE(O::nameOf(v));
    view->showStandard(v);
    int across = 0, upDown = 0;
    view->fitMargins(across, upDown);
    EXPECT_GE(across, 2 * 6) << "room for a blank and a digit of the fixed font";
    EXPECT_GE(upDown, 10);
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    for (int label = 1; label <= 8; ++label) {
      std::pair<int, int> p = at(label);
      left = std::min(left, p.first);
      right = std::max(right, p.first);
      top = std::min(top, p.second);
      bottom = std::max(bottom, p.second);
    }
    EXPECT_GE(left, across - 1);
    EXPECT_LE(right, view->getWidth() - across + 1);
    EXPECT_GE(top, upDown - 1);
    EXPECT_LE(bottom, view->getHeight() - upDown + 1);
    // As large as that room allows: one side touches it.
    EXPECT_TRUE(left <= across + 2 || top <= upDown + 2) << left << " " << top;
  }
}

TEST_F(MeshView3D, APartOpensInItsDefaultViewFlatFromAboveASolidFromIso) {
  O::Angles plate = O::anglesOf(view->getOrientation());
  EXPECT_NEAR(plate.elevation, 90, 1e-3);
  kernel->nodeSelection().setPart("Block");
  kernel->modelChanged();
  O::Angles block = O::anglesOf(view->getOrientation());
  EXPECT_NEAR(block.azimuth, 45, 1e-3);
  EXPECT_NEAR(block.elevation, 35.2644, 1e-3);
  // The same part again keeps the view it has.
  view->turnTo({10, 20, 0});
  kernel->modelChanged();
  EXPECT_NEAR(O::anglesOf(view->getOrientation()).azimuth, 10, 1e-3);
}

// The mouse turns the view as FOX's viewer does; once the drag ends the turn is logged and
// recorded as the line that puts the view there again, as is a turn of the wheel.
TEST_F(MeshView3D, AMouseTurnOrZoomIsRecordedAsTheViewLineThatReplaysIt) {
  std::vector<std::string> recorded;
  KUIActionRecorder::setObserver([&](FXWindow*, KUIActionRecorder::Action, const FXString& value) {
    recorded.push_back(value.text());
  });
  auto send = [&](FXSelector type, int x, int y, FXuint state, int code = 0) {
    static int lastX = 0, lastY = 0;
    FXEvent e;
    e.type = type;
    e.win_x = e.root_x = x;
    e.win_y = e.root_y = y;
    e.last_x = lastX;
    e.last_y = lastY;
    e.state = state;
    e.code = code;
    e.click_count = 1;
    e.moved = 1;
    lastX = x;
    lastY = y;
    view->handle(view, FXSEL(type, 0), &e);
  };
  const int cx = view->getWidth() / 2, cy = view->getHeight() / 2;
  send(SEL_LEFTBUTTONPRESS, cx, cy, 0);
  send(SEL_MOTION, cx + 20, cy + 10, LEFTBUTTONMASK);
  send(SEL_MOTION, cx + 40, cy + 15, LEFTBUTTONMASK);
  send(SEL_LEFTBUTTONRELEASE, cx + 40, cy + 15, 0);
  send(SEL_MOUSEWHEEL, cx, cy, 0, -120);
  send(SEL_RIGHTBUTTONPRESS, cx, cy, 0);
  send(SEL_MOTION, cx + 15, cy - 10, RIGHTBUTTONMASK);
  send(SEL_RIGHTBUTTONRELEASE, cx + 15, cy - 10, 0);
  KUIActionRecorder::setObserver(nullptr);
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0].compare(0, 12, "view rotate "), 0) << recorded[0];
  EXPECT_EQ(recorded[1].compare(0, 10, "view zoom "), 0) << recorded[1];
  EXPECT_EQ(recorded[2].compare(0, 12, "view center "), 0) << "a right drag moves the mesh: " << recorded[2];
  EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
            (Lines{"set " + recorded[0], "set " + recorded[1], "set " + recorded[2]}));
  const std::vector<std::pair<int, int>> seen = {at(1), at(5), at(9)};

  // The recorded lines, replayed on a view that looks from elsewhere, put the nodes there again.
  view->showStandard(O::FRONT);
  std::istringstream words(recorded[0].substr(12));
  O::Angles a{0, 0, 0};
  words >> a.azimuth >> a.elevation >> a.roll;
  view->turnTo(a);
  view->zoomTo(std::strtod(recorded[1].substr(10).c_str(), nullptr));
  std::istringstream centre(recorded[2].substr(12));
  FXVec3f c;
  centre >> c.x >> c.y >> c.z;
  view->centreOn(c);
  const std::vector<std::pair<int, int>> replayed = {at(1), at(5), at(9)};
  for (size_t k = 0; k < seen.size(); ++k) {
    EXPECT_NEAR(replayed[k].first, seen[k].first, 1) << k;
    EXPECT_NEAR(replayed[k].second, seen[k].second, 1) << k;
  }
}
}

namespace {
// A picture of a window with the view in it, taken right after the window came up (the view
// has drawn once): the view shows in it as it draws, its background and the plate's faces,
// not the black of a GL window whose first frame X never got.
TEST_F(MeshView3D, APictureOfTheWindowShowsTheViewAsItDraws) {
  FXMainWindow* fresh = new FXMainWindow(&zorTestApp(), "fresh", nullptr, nullptr, DECOR_ALL, 40, 40, 300, 220);
  zorG_MeshView3D* shown = new zorG_MeshView3D(fresh, visual, log, *kernel);
  fresh->create();
  fresh->show(PLACEMENT_SCREEN);
  settle();
  const std::string path = ::testing::TempDir() + "view-picture-" + std::to_string(::getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(zorG_Snapshot::write(&zorTestApp(), fresh, path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  FXMemoryStream stream;
  stream.open(FXStreamLoad, data.size(), reinterpret_cast<FXuchar*>(&data[0]));
  FXColor* pixels = nullptr;
  FXint w = 0, h = 0;
  ASSERT_TRUE(fxloadPNG(stream, pixels, w, h));
  stream.close();
  FXint vx = 0, vy = 0;
  shown->translateCoordinatesTo(vx, vy, fresh, 0, 0);
  auto pixel = [&](int x, int y) { return pixels[(size_t)(vy + y) * w + vx + x]; };
  const FXColor corner = pixel(2, 2);
  EXPECT_GT((int)FXREDVAL(corner), 200) << "the background, light";
  EXPECT_GT((int)FXBLUEVAL(corner), 200);
  int x = 0, y = 0;
  ASSERT_TRUE(shown->screenOf(5, x, y));
  const FXColor face = pixel(x + 12, y + 12);
  EXPECT_GT((int)FXBLUEVAL(face), (int)FXREDVAL(face) + 20) << "the plate's blue faces";
  FXFREE(&pixels);
  delete fresh;
}
}  // namespace

namespace {
// While edtK_CreateElement runs, a click hands the procedure the node it hits (ctrl and a
// click takes it back) and a rectangle still chooses nodes; "pick node" does what a click on
// that node does. Each is recorded as the line that replays it.
// With faces to pick, a click picks the face under it, a rectangle the faces it holds; of the
// block seen from iso that is its top, not its bottom behind it, and the three faces turned to
// the eye. They are the faces to offset, drawn in green, and logged; while an offset runs the
// faces it took stay, and a click picks a node again.
TEST_F(MeshView3D, FacesArePickedToOffsetWhenTheViewPicksFaces) {
  std::vector<std::string> recorded;
  KUIActionRecorder::setObserver([&](FXWindow*, KUIActionRecorder::Action, const FXString& value) {
    recorded.push_back(value.text());
  });
  kernel->nodeSelection().setPart("Block");
  view->follow();
  kernel->offsetSettings().pickFaces = true;
  ASSERT_TRUE(view->picksFaces());
  // The middle of the top face, nodes 5 to 8.
  int x = 0, y = 0;
  for (int label = 5; label <= 8; ++label) {
    x += at(label).first;
    y += at(label).second;
  }
  x /= 4, y /= 4;
  EXPECT_TRUE(view->pickAt(x, y, x, y, P::REPLACE));
  const zorK_OffsetFaces::Choice& choice = kernel->offsetSettings().faces;
  EXPECT_EQ(choice.kind, zorK_OffsetFaces::PICKED);
  EXPECT_EQ(choice.faces, (std::vector<M::Face>{{1, 2}}));
  EXPECT_EQ(kernel->offsetSettings().part, "Block");
  EXPECT_EQ(lines.back(), "set faces picked 1:2");
  EXPECT_EQ(view->meshScene()->markedFaces().size(), 6u) << "a quadrilateral, two triangles";
  EXPECT_TRUE(kernel->nodeSelection().nodes().empty()) << "no node picked";
  // A rectangle round the whole block adds the faces turned to the eye.
  EXPECT_TRUE(view->pickAt(1, 1, view->getWidth() - 2, view->getHeight() - 2, P::ADD));
  ASSERT_EQ(choice.faces.size(), 3u);
  EXPECT_EQ(choice.faces[0], (M::Face{1, 2}));
  for (const M::Face& f : choice.faces) EXPECT_NE(f.number, 1) << "the bottom is on the far side";
  EXPECT_TRUE(view->pickFaces({{1, 1}}));
  EXPECT_EQ(choice.faces, (std::vector<M::Face>{{1, 1}}));
  EXPECT_FALSE(view->pickFaces({{1, 7}})) << "a hexahedron has six faces";
  EXPECT_FALSE(view->pickFaces({{2, 0}})) << "no element 2";
  EXPECT_TRUE(view->pickAt(x, y, x, y, P::REMOVE)) << "the top, not picked: nothing changes but the line";
  EXPECT_EQ(choice.faces, (std::vector<M::Face>{{1, 1}}));
  // An offset running: its faces stay, and a click picks a node.
  kernel->procedureStarted(cow_String("edtK_OffsetSolidMesh"), cow_String("Mesh Editor"), true);
  EXPECT_FALSE(view->picksFaces());
  EXPECT_TRUE(view->pickAt(at(5).first, at(5).second, at(5).first, at(5).second, P::REPLACE));
  EXPECT_EQ(kernel->nodeSelection().nodes(), (std::vector<int>{5}));
  EXPECT_EQ(choice.faces, (std::vector<M::Face>{{1, 1}}));
  kernel->shutdown();
  KUIActionRecorder::setObserver(nullptr);
  ASSERT_GE(recorded.size(), 3u);
  EXPECT_EQ(recorded[0], "pick " + std::to_string(x) + " " + std::to_string(y));
  EXPECT_EQ(recorded[2], "pick face 1:1");
}

TEST_F(MeshView3D, WhileElementsAreBuiltAClickHandsTheProcedureItsNode) {
  std::vector<std::string> recorded;
  KUIActionRecorder::setObserver([&](FXWindow*, KUIActionRecorder::Action, const FXString& value) {
    recorded.push_back(value.text());
  });
  kernel->setElementShape(3);
  kernel->procedureStarted(cow_String("edtK_CreateElement"), cow_String("Mesh Editor"), true);
  ASSERT_TRUE(kernel->takesPickedNodes());
  M::Part& plate = kernel->model().findModel("Bracket")->parts[0];
  const size_t elements = plate.elements.size();
  EXPECT_TRUE(view->pickAt(at(1).first + 1, at(1).second, at(1).first + 1, at(1).second, P::REPLACE));
  EXPECT_TRUE(view->pickAt(at(2).first, at(2).second, at(2).first, at(2).second, P::ADD));
  EXPECT_TRUE(view->pickAt(at(2).first, at(2).second, at(2).first, at(2).second, P::REMOVE));
  EXPECT_EQ(kernel->nodeSelection().nodes(), (std::vector<int>{1}));
  EXPECT_TRUE(view->pickNode(3));
  EXPECT_FALSE(view->pickNode(77)) << "a node the view does not draw";
  EXPECT_TRUE(view->pickNode(9));
  ASSERT_EQ(plate.elements.size(), elements + 1);
  EXPECT_EQ(plate.elements.back().type, "Tri3");
  EXPECT_EQ(plate.elements.back().nodes, (std::vector<int>{1, 3, 9}));
  EXPECT_EQ(lines.back(), "element 5 of Plate: Tri3 on nodes 1 3 9");
  EXPECT_EQ(view->meshScene()->triangles().size() % 3, 0u);
  EXPECT_EQ(view->meshScene()->chosenIndices().size(), 3u) << "the new element's nodes are the chosen ones";
  // A rectangle chooses nodes as ever, without building.
  EXPECT_TRUE(view->pickAt(at(4).first - 3, at(4).second + 3, at(5).first + 3, at(5).second - 3, P::REPLACE));
  EXPECT_EQ(kernel->nodeSelection().nodes(), (std::vector<int>{4, 5}));
  EXPECT_EQ(plate.elements.size(), elements + 1);
  KUIActionRecorder::setObserver(nullptr);
  ASSERT_EQ(recorded.size(), 6u) << "a label the view does not draw is no pick";
  EXPECT_EQ(recorded[2].substr(recorded[2].size() - 7), " remove");
  EXPECT_EQ(recorded[3], "pick node 3");
  EXPECT_EQ(recorded[4], "pick node 9");
  kernel->shutdown();
}
}  // namespace
