// Coordinates in the four kinds of system, node summaries and moves of the sample kernel.
#include "zorK_NodeGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

typedef zorK_NodeGeometry G;

G::System systemOf(int kind, double ox, double oy, double oz) {
  G::System s;
  s.kind = kind;
  s.origin[0] = ox;
  s.origin[1] = oy;
  s.origin[2] = oz;
  return s;
}

TEST(NodeGeometry, CoordinatesInEachKindOfSystem) {
  struct Case {
    const char* what;
    G::System system;
    double xyz[3];
    double coords[3];
  } cases[] = {
      {"global ignores any origin", systemOf(0, 9, 9, 9), {1, 2, 3}, {1, 2, 3}},
      {"cartesian", systemOf(1, 5, 0, 0), {1, 2, 3}, {-4, 2, 3}},
      {"cylindrical on the x axis", systemOf(2, 0, 0, 0), {2, 0, 7}, {2, 0, 7}},
      {"cylindrical at 90 degrees", systemOf(2, 1, 1, 1), {1, 4, 2}, {3, 90, 1}},
      {"cylindrical at 135 degrees", systemOf(2, 0, 0, 0), {-1, 1, 0}, {std::sqrt(2.0), 135, 0}},
      {"spherical on the z axis", systemOf(3, 0, 0, 0), {0, 0, 5}, {5, 0, 0}},
      {"spherical in the xy plane at 90 degrees", systemOf(3, 5, 5, 10), {5, 8, 10}, {3, 90, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double out[3], back[3];
    G::toSystem(c.system, c.xyz, out);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.coords[i], 1e-12) << i;
    G::fromSystem(c.system, c.coords, back);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.xyz[i], 1e-12) << i;
  }
}

// Systems with axes of their own: the 1-axis along global y, the 1-2 plane towards -x (so the
// 3-axis is global z); and a system tilted about x.
TEST(NodeGeometry, SystemsWithTheirOwnAxes) {
  zorK_SampleModel::Csys turned{"T", zorK_SampleModel::CARTESIAN, {1, 0, 0}};
  const double y[3] = {0, 2, 0}, minusX[3] = {-1, 0.5, 0};
  std::copy(y, y + 3, turned.axis1);
  std::copy(minusX, minusX + 3, turned.plane12);
  zorK_SampleModel::Csys tilted{"U", zorK_SampleModel::CYLINDRICAL, {0, 0, 0}};
  const double x[3] = {1, 0, 0}, z[3] = {0, 0, 1};
  std::copy(x, x + 3, tilted.axis1);
  std::copy(z, z + 3, tilted.plane12);  // the 2-axis is global z, the 3-axis global -y
  struct Case {
    const char* what;
    zorK_SampleModel::Csys csys;
    zorK_SampleModel::CsysKind kind;
    double xyz[3];
    double coords[3];
  } cases[] = {
      {"cartesian turned a quarter about z", turned, zorK_SampleModel::CARTESIAN, {1, 3, 4}, {3, 0, 4}},
      {"... a point on its 2-axis", turned, zorK_SampleModel::CARTESIAN, {-1, 0, 0}, {0, 2, 0}},
      {"cylindrical about global -y", tilted, zorK_SampleModel::CYLINDRICAL, {0, -5, 2}, {2, 90, 5}},
      {"spherical turned", turned, zorK_SampleModel::SPHERICAL, {1, 2, 0}, {2, 90, 0}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.csys.kind = c.kind;
    G::System s = G::systemOf(c.csys);
    double out[3], back[3];
    G::toSystem(s, c.xyz, out);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.coords[i], 1e-12) << i;
    G::fromSystem(s, c.coords, back);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.xyz[i], 1e-12) << i;
  }
  double axes[3][3];
  const double zero[3] = {0, 0, 0}, twiceX[3] = {2, 0, 0};
  EXPECT_FALSE(G::axesOf(zero, y, axes));
  EXPECT_FALSE(G::axesOf(x, zero, axes));
  EXPECT_FALSE(G::axesOf(x, twiceX, axes)) << "parallel";
  EXPECT_TRUE(G::axesOf(x, minusX, axes));
}

zorK_SampleModel::Part square(int dimensions) {
  zorK_SampleModel::Part p{"Square", true, dimensions, {}, {}, {}, {}, {}};
  p.nodes = {{1, 0, 0, 0}, {2, 2, 0, 0}, {3, 2, 2, 0}, {4, 0, 2, 0}};
  p.elements = {{1, "quad", {1, 2, 3, 4}}};
  return p;
}

const double NO_SHIFT[3] = {0, 0, 0};

TEST(NodeGeometry, SummaryRangesMaskAndCount) {
  struct Case {
    const char* what;
    int dimensions;
    std::vector<int> labels;
    G::System system;
    int mask, nodes, coordinates;
    double min1, max1;
  } cases[] = {
      {"one node", 3, {3}, G::System(), 0, 1, 3, 2, 2},
      {"a row of nodes differs in x", 3, {1, 2}, G::System(), 4, 2, 3, 0, 2},
      {"all four differ in x and y", 3, {1, 2, 3, 4}, G::System(), 6, 4, 3, 0, 2},
      {"planar part has two coordinates", 2, {1, 4}, G::System(), 2, 2, 2, 0, 0},
      {"unknown labels are left out", 3, {2, 99}, G::System(), 0, 1, 3, 2, 2},
      {"same radius about the centre", 3, {1, 2, 3, 4}, systemOf(2, 1, 1, 0), 2, 4, 3, std::sqrt(2.0), std::sqrt(2.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    G::Summary s = G::summarize(square(c.dimensions), c.labels, c.system, NO_SHIFT);
    EXPECT_EQ(s.variesMask, c.mask);
    EXPECT_EQ(s.nodes, c.nodes);
    EXPECT_EQ(s.coordinates, c.coordinates);
    EXPECT_NEAR(s.minCoord[0], c.min1, 1e-12);
    EXPECT_NEAR(s.maxCoord[0], c.max1, 1e-12);
  }
}

// Labels far apart (beyond what a mask by label holds), negative or missing, and repeated,
// whether the part's labels are dense or sparse.
TEST(NodeGeometry, SummaryAndMoveFindTheLabelsHoweverTheyAreSpread) {
  zorK_SampleModel::Part sparse{"Sparse", true, 3, {}, {}, {}, {}, {}};
  sparse.nodes = {{5, 0, 0, 0}, {2000000000, 4, 0, 0}, {77, 2, 0, 0}, {1, 9, 9, 9}};
  struct Case {
    const char* what;
    std::vector<int> labels;
    int nodes;
    double min1, max1;
  } cases[] = {
      {"the far label and a near one", {2000000000, 5}, 2, 0, 4},
      {"missing and negative labels are left out", {-3, 6, 77}, 1, 2, 2},
      {"every node", {1, 5, 77, 2000000000}, 4, 0, 9},
      {"none", {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    G::Summary s = G::summarize(sparse, c.labels, G::System(), NO_SHIFT);
    EXPECT_EQ(s.nodes, c.nodes);
    EXPECT_EQ(s.minCoord[0], c.min1);
    EXPECT_EQ(s.maxCoord[0], c.max1);
    zorK_SampleModel::Part moved = sparse;
    G::Move m;
    m.values[2] = 1.0;
    std::vector<int> done = G::move(moved, c.labels, G::System(), NO_SHIFT, m);
    EXPECT_EQ((int)done.size(), c.nodes);
    for (size_t i = 0; i < moved.nodes.size(); ++i) {
      bool chosen = std::find(c.labels.begin(), c.labels.end(), moved.nodes[i].label) != c.labels.end();
      EXPECT_EQ(moved.nodes[i].z, sparse.nodes[i].z + (chosen ? 1.0 : 0.0)) << moved.nodes[i].label;
    }
  }
}

TEST(NodeGeometry, MovesHonourTheKeepMaskAndTheSystem) {
  struct Case {
    const char* what;
    int dimensions;
    G::System system;
    G::Move move;
    double node3[3];  // where node 3 ends, from (2, 2, 0)
  } cases[] = {
      {"offsets in all three", 3, G::System(), {{1, -1, 0.5}, 0, true}, {3, 1, 0.5}},
      {"coordinates, x kept", 3, G::System(), {{9, 5, 1}, 4, false}, {2, 5, 1}},
      {"keep everything", 3, G::System(), {{9, 9, 9}, 7, false}, {2, 2, 0}},
      {"planar part keeps z", 2, G::System(), {{1, 1, 1}, 0, true}, {3, 3, 0}},
      {"cartesian coordinates are local", 3, systemOf(1, 1, 1, 1), {{0, 0, 0}, 1, false}, {1, 1, 0}},
      {"cylindrical radius offset", 3, systemOf(2, 0, 0, 0), {{std::sqrt(2.0), 0, 0}, 3, true}, {3, 3, 0}},
      {"cylindrical angle to 90 degrees", 3, systemOf(2, 0, 0, 0), {{0, 90, 0}, 5, false}, {0, std::sqrt(8.0), 0}},
      {"spherical radius to 1 about node 3", 3, systemOf(3, 2, 2, 1), {{2, 0, 0}, 3, false}, {2, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zorK_SampleModel::Part p = square(c.dimensions);
    std::vector<int> moved = G::move(p, {3}, c.system, NO_SHIFT, c.move);
    ASSERT_EQ(moved, std::vector<int>{3});
    EXPECT_NEAR(p.nodes[2].x, c.node3[0], 1e-12);
    EXPECT_NEAR(p.nodes[2].y, c.node3[1], 1e-12);
    EXPECT_NEAR(p.nodes[2].z, c.node3[2], 1e-12);
    EXPECT_EQ(p.nodes[0].x, 0);  // others stay
    EXPECT_EQ(p.nodes[1].x, 2);
  }
}

TEST(NodeGeometry, ShiftPlacesThePartInTheAssembly) {
  zorK_SampleModel::Part p = square(3);
  const double shift[3] = {0, 0, 10};
  G::Summary s = G::summarize(p, {1}, G::System(), shift);
  EXPECT_EQ(s.minCoord[2], 10);
  G::Move m;
  m.values[2] = 12;
  m.keepMask = 6;
  m.offsets = false;
  G::move(p, {1}, G::System(), shift, m);
  EXPECT_EQ(p.nodes[0].z, 2);  // stored in the part's own coordinates
}

}  // namespace
