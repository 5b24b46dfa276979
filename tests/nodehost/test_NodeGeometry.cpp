// Coordinates in the four kinds of system, node summaries and moves of the sample kernel.
#include "zorK_NodeGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Holds zorK_NodeGeometry to tables of cases on small parts built in memory, with no kernel or
// dialog running. The first tests compare conversions in both directions with numbers worked by
// hand. The next ones give labels straight to summarize, or take them through indicesOf to moveAt,
// and look at the ranges or the part that result. The last test has no numbers of its own: it
// works out each summary a second time through toSystem and compares bits, so it shows agreement
// with toSystem, which the earlier tables check. The tests share only constants and builders, so
// they can run in any order.
typedef zorK_NodeGeometry G;

// Sets only the kind and the origin; the axes stay as a default System has them, which the cases
// below take to be the global ones. Kinds are 0 global, 1 cartesian, 2 cylindrical, 3 spherical.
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
    // Angles are in degrees. Cylindrical is radius, angle, height: (1, 4, 2) seen from (1, 1, 1)
    // is (0, 3, 1), so radius 3, angle 90, height 1.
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
    // Starts from the expected coordinates and not from out, so that an error in toSystem cannot
    // be cancelled by the same error in fromSystem.
    G::fromSystem(c.system, c.coords, back);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.xyz[i], 1e-12) << i;
  }
}

// Systems with axes of their own: the 1-axis along global y, the 1-2 plane towards -x (so the
// 3-axis is global z); and a system tilted about x.
TEST(NodeGeometry, SystemsWithTheirOwnAxes) {
  // The axis vectors need be neither of unit length nor perpendicular: (0, 2, 0) gives the 1-axis
  // y, and of (-1, 0.5, 0) only the part across y counts, which gives the 2-axis -x. From the
  // origin (1, 0, 0) the point (1, 3, 4) is (0, 3, 4) away, hence local (3, 0, 4).
  zorK_ModelDatabase::Csys turned{"T", zorK_ModelDatabase::CARTESIAN, {1, 0, 0}};
  const double y[3] = {0, 2, 0}, minusX[3] = {-1, 0.5, 0};
  std::copy(y, y + 3, turned.axis1);
  std::copy(minusX, minusX + 3, turned.plane12);
  zorK_ModelDatabase::Csys tilted{"U", zorK_ModelDatabase::CYLINDRICAL, {0, 0, 0}};
  const double x[3] = {1, 0, 0}, z[3] = {0, 0, 1};
  std::copy(x, x + 3, tilted.axis1);
  std::copy(z, z + 3, tilted.plane12);  // the 2-axis is global z, the 3-axis global -y
  struct Case {
    const char* what;
    zorK_ModelDatabase::Csys csys;
    zorK_ModelDatabase::CsysKind kind;
    double xyz[3];
    // The spherical case fixes the order of the two angles: (1, 2, 0) lies 2 along the 1-axis, so
    // the second coordinate is 90, measured from the 3-axis, and the third is 0, measured about it
    // from the 1-axis.
    double coords[3];
  } cases[] = {
      {"cartesian turned a quarter about z", turned, zorK_ModelDatabase::CARTESIAN, {1, 3, 4}, {3, 0, 4}},
      {"... a point on its 2-axis", turned, zorK_ModelDatabase::CARTESIAN, {-1, 0, 0}, {0, 2, 0}},
      {"cylindrical about global -y", tilted, zorK_ModelDatabase::CYLINDRICAL, {0, -5, 2}, {2, 90, 5}},
      {"spherical turned", turned, zorK_ModelDatabase::SPHERICAL, {1, 2, 0}, {2, 90, 0}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The kind is set per case because the same turned system serves as cartesian and as
    // spherical; this is why the loop takes its cases by non-const reference.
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
  // No axes can be made from a zero vector or from two parallel ones, and axesOf says so by
  // returning false. The last pair is accepted although it is not perpendicular: (-1, 0.5, 0)
  // still has a part across x.
  EXPECT_FALSE(G::axesOf(zero, y, axes));
  EXPECT_FALSE(G::axesOf(x, zero, axes));
  EXPECT_FALSE(G::axesOf(x, twiceX, axes)) << "parallel";
  EXPECT_TRUE(G::axesOf(x, minusX, axes));
}

// A 2 by 2 square in the plane z = 0, one corner at the origin. Label n sits at index n - 1, which
// the move test relies on when it reads nodes[2] for node 3. With dimensions 2 the part is planar.
zorK_ModelDatabase::Part square(int dimensions) {
  zorK_ModelDatabase::Part p{"Square", true, dimensions, {}, {}, {}, {}, {}};
  p.nodes = {{1, 0, 0, 0}, {2, 2, 0, 0}, {3, 2, 2, 0}, {4, 0, 2, 0}};
  p.elements.add(1, "quad", {1, 2, 3, 4});
  return p;
}

const double NO_SHIFT[3] = {0, 0, 0};

TEST(NodeGeometry, SummaryRangesMaskAndCount) {
  struct Case {
    const char* what;
    int dimensions;
    std::vector<int> labels;
    G::System system;
    // The mask has 4 for the first coordinate, 2 for the second and 1 for the third, set where the
    // chosen nodes differ. All four corners differ in x and y, so 4 + 2 = 6; seen from the centre
    // in a cylindrical system their radii agree and only the angles differ, so 2.
    int mask, nodes, coordinates;
    // The range of the first coordinate only: x, or the radius in the cylindrical case.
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
  zorK_ModelDatabase::Part sparse{"Sparse", true, 3, {}, {}, {}, {}, {}};
  // The nodes are out of label order as well, so neither a label nor its rank tells a node's
  // index.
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
    // A fresh copy for each case keeps moves from adding up and leaves sparse as the state to
    // compare with.
    zorK_ModelDatabase::Part moved = sparse;
    G::Move m;
    // The rest of the move keeps its defaults, under which values are offsets and nothing is kept:
    // node 1, at z = 9, must end at 10 and not at 1.
    m.values[2] = 1.0;
    // moveAt takes indices into the part's nodes, not labels. Labels the part lacks yield no
    // index, so the number of indices must equal the summary's node count.
    const std::vector<std::size_t> done = G::indicesOf(moved, c.labels);
    G::moveAt(moved, done, G::System(), NO_SHIFT, m);
    EXPECT_EQ((int)done.size(), c.nodes);
    // Goes over all nodes, not only the chosen ones, so a move that touches a wrong node is caught
    // too.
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
    // Values, keep mask, then whether the values are offsets (true) or coordinates to move to
    // (false). The mask uses the summary's bits: 3 keeps the second and third coordinates. Node 3
    // has radius 2√2 at 45 degrees, so a radius offset of √2 gives 3√2 at the same angle, which is
    // (3, 3, 0). In the spherical case the radius grows from 1 to 2 straight below (2, 2, 1), so z
    // ends at 1 - 2 = -1.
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
    zorK_ModelDatabase::Part p = square(c.dimensions);
    const std::vector<std::size_t> moved = G::indicesOf(p, {3});
    // Stops the test here if label 3 is not found at index 2, since the checks below read that
    // index directly.
    ASSERT_EQ(moved, std::vector<std::size_t>{2});
    G::moveAt(p, moved, c.system, NO_SHIFT, c.move);
    EXPECT_NEAR(p.nodes[2].x, c.node3[0], 1e-12);
    EXPECT_NEAR(p.nodes[2].y, c.node3[1], 1e-12);
    EXPECT_NEAR(p.nodes[2].z, c.node3[2], 1e-12);
    EXPECT_EQ(p.nodes[0].x, 0);  // others stay
    EXPECT_EQ(p.nodes[1].x, 2);
  }
}

TEST(NodeGeometry, ShiftPlacesThePartInTheAssembly) {
  zorK_ModelDatabase::Part p = square(3);
  const double shift[3] = {0, 0, 10};
  G::Summary s = G::summarize(p, {1}, G::System(), shift);
  // Node 1 is at z = 0 in the part, and the summary reports it where the shift puts it, at 10.
  EXPECT_EQ(s.minCoord[2], 10);
  G::Move m;
  m.values[2] = 12;
  // 6 is 4 + 2: x and y are kept and only z is set. The target 12 is a place in the assembly, so
  // the shift of 10 comes off again before it is stored.
  m.keepMask = 6;
  m.offsets = false;
  G::moveAt(p, G::indicesOf(p, {1}), G::System(), shift, m);
  EXPECT_EQ(p.nodes[0].z, 2);  // stored in the part's own coordinates
}

}  // namespace

// The summary over many nodes against each node put through toSystem and its minimum and
// maximum taken one by one (the first of equal values staying): the same to the last bit,
// signed zeros included, in every kind of system. The meshes are the hard ones for ranges
// found without an angle per node: both sides of the cut at 180 degrees, rays whose angles
// differ only by rounding, a flat mesh seen from a spherical system, angles that fall node
// after node, places too large or not finite. The summary takes the nodes in blocks of 1,024:
// the large meshes have two whole blocks and part of a third (MANY nodes), so that every
// case crosses from a block to the next and ends in one that is not full.
namespace {
zorK_ModelDatabase::Part partOf(const std::vector<zorK_ModelDatabase::Node>& nodes) {
  zorK_ModelDatabase::Part p{"Many", true, 3, {}, {}, {}, {}, {}};
  p.nodes = nodes;
  return p;
}

const int MANY = 2 * 1024 + 500;

// The plain reference for summarize. It walks the part's nodes in their stored order, not in the
// order of the labels, because that order decides which of two equal values came first. It fills
// only the count and the ranges; the mask and the number of coordinates keep their defaults and
// must not be compared.
G::Summary oneByOne(const zorK_ModelDatabase::Part& p, const std::vector<int>& labels, const G::System& system,
                    const double shift[3]) {
  G::Summary s;
  const std::unordered_set<int> chosen(labels.begin(), labels.end());
  for (const zorK_ModelDatabase::Node& n : p.nodes) {
    if (!chosen.count(n.label)) continue;
    // The shift is added even when it is zero, and that shows in the bits: -0.0 + 0.0 is 0.0,
    // while -0.0 + -0.0 stays -0.0.
    double xyz[3] = {n.x + shift[0], n.y + shift[1], n.z + shift[2]}, c[3];
    G::toSystem(system, xyz, c);
    for (int i = 0; i < 3; ++i) {
      // The strict comparison leaves the first of equal values in place, so a later -0.0 does not
      // replace 0.0. The first node is taken whatever it holds; if that is not a number, each
      // later comparison is false and it stays to the end.
      if (s.nodes == 0 || c[i] < s.minCoord[i]) s.minCoord[i] = c[i];
      if (s.nodes == 0 || c[i] > s.maxCoord[i]) s.maxCoord[i] = c[i];
    }
    ++s.nodes;
  }
  return s;
}

// Pseudo-random places from a fixed start, so each run sees the same nodes. Each coordinate lies
// from -size/2 up to, but not including, size/2.
std::vector<zorK_ModelDatabase::Node> cloud(int count, double size) {
  std::vector<zorK_ModelDatabase::Node> nodes;
  unsigned long long state = 12345;
  auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift leaves the upper 53 bits, as many as a double holds exactly, and the divisor is 2
    // to the 53rd, so the quotient is at least 0 and below 1.
    return ((double)(state >> 11) / 9007199254740992.0 - 0.5) * size;
  };
  // The braces matter: they fix the order of the three calls from left to right, so x, y and z
  // come out the same with every compiler.
  for (int i = 0; i < count; ++i) nodes.push_back({i + 1, next(), next(), next()});
  return nodes;
}

// Nodes on one line from the origin, starting at i + 1 so that none is the origin itself. Division
// by 7 rounds each coordinate on its own, so angles that are equal on paper can differ in their
// last bits.
std::vector<zorK_ModelDatabase::Node> ray(int count, double dx, double dy, double dz) {
  std::vector<zorK_ModelDatabase::Node> nodes;
  for (int i = 0; i < count; ++i) nodes.push_back({i + 1, dx * (i + 1) / 7.0, dy * (i + 1) / 7.0, dz * (i + 1) / 7.0});
  return nodes;
}

// Nodes on a circle, the angle falling from node to node (each a new least one).
std::vector<zorK_ModelDatabase::Node> fallingAngles(int count) {
  std::vector<zorK_ModelDatabase::Node> nodes;
  for (int i = 0; i < count; ++i) {
    // In radians, from 3 down to just above -3. That stays within plus and minus pi, so the angle
    // does not jump at the cut and each node really is a new least.
    double a = 3.0 - 6.0 * i / count;
    nodes.push_back({i + 1, std::cos(a) * 2, std::sin(a) * 2, 0.5 * (i % 3)});
  }
  return nodes;
}

// Covers the unit square at height z, with labels running row by row from 1 to side * side. The
// side must be at least 2, because the spacing divides by side - 1.
std::vector<zorK_ModelDatabase::Node> grid(int side, double z) {
  std::vector<zorK_ModelDatabase::Node> nodes;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) nodes.push_back({j * side + i + 1, i / (side - 1.0), j / (side - 1.0), z});
  return nodes;
}

// Takes the first node and then each one a step of every further on: a step of 3 over labels from
// 1 gives 1, 4, 7. The step must be positive, or the loop would not advance.
std::vector<int> labelsOf(const std::vector<zorK_ModelDatabase::Node>& nodes, int every) {
  std::vector<int> labels;
  for (size_t i = 0; i < nodes.size(); i += every) labels.push_back(nodes[i].label);
  return labels;
}
}

TEST(NodeGeometry, SummaryOfManyNodesIsTheNodeByNodeOneToTheBit) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  zorK_ModelDatabase::Csys tiltedCsys{"T", zorK_ModelDatabase::CYLINDRICAL, {0.25, -0.5, 1.0}};
  // Neither unit length nor perpendicular, so the axes made from them carry rounding into each
  // converted coordinate.
  const double axis1[3] = {1, 1, 0.2}, plane12[3] = {-1, 2, 0.5};
  std::copy(axis1, axis1 + 3, tiltedCsys.axis1);
  std::copy(plane12, plane12 + 3, tiltedCsys.plane12);
  const G::System tilted = G::systemOf(tiltedCsys);
  // The pairs lie on the negative x axis or within a hair of it, where only the sign of y tells an
  // angle near 180 from one near -180. Nodes 5 to 8 are the origin with all four combinations of
  // signs of x and y.
  std::vector<zorK_ModelDatabase::Node> cut = {
      {1, -1, 0.0, 1},     {2, -1, -0.0, 1},     {3, -2, 1e-300, 0},  {4, -2, -1e-300, 0},   {5, 0.0, 0.0, -0.0},
      {6, -0.0, 0.0, 0.0}, {7, -0.0, -0.0, 0.0}, {8, 0.0, -0.0, 0.0}, {9, -3, 4e-320, -0.0}, {10, -3, -4e-320, 2}};
  // Under the shift of negative zeros x starts as -0.0 and z as 0.0; the later zeros compare
  // equal, so both ends of each range must keep the first node's sign.
  std::vector<zorK_ModelDatabase::Node> zeros = {{1, -0.0, -0.0, 0.0}, {2, 0.0, 0.0, -0.0}, {3, 0.0, 0.0, -0.0}};
  std::vector<zorK_ModelDatabase::Node> poles = grid(40, 0.0);
  // Labels from 5000 stay clear of the grid's 1 to 1600. The nodes climb from z = -15 to 14, the
  // first exactly on the z axis and the others barely off it.
  for (int i = 0; i < 30; ++i) poles.push_back({5000 + i, 0.0, 1e-9 * i, i - 15.0});
  std::vector<zorK_ModelDatabase::Node> huge = cloud(50, 2.0);
  // The square of 3e300 is beyond the range of a double, and ordinary nodes stand before and after
  // it.
  huge[20].x = 3e300;
  std::vector<zorK_ModelDatabase::Node> notANumber = cloud(50, 2.0);
  // Put in the first node, where it is taken unconditionally and then outlasts all later values of
  // that coordinate.
  notANumber[0].y = nan;
  std::vector<zorK_ModelDatabase::Node> infinite = cloud(50, 2.0);
  infinite[7].z = -inf;
  struct Case {
    const char* what;
    std::vector<zorK_ModelDatabase::Node> nodes;
    int every;  // every how many nodes is chosen
  } cases[] = {
      {"a cloud about the origin", cloud(MANY, 2.0), 1},
      {"every third node of it", cloud(MANY, 2.0), 3},
      {"both sides of the cut at 180 degrees, and the origin", cut, 1},
      {"signed zeros in a plain coordinate", zeros, 1},
      {"a ray of nodes", ray(MANY, 3, 7, 1), 1},
      {"rays whose stand-ins and angles round apart", ray(MANY, -2, 9, 0), 1},
      {"... the other way", ray(MANY, -2, -9, 1), 1},
      {"... all with one stand-in", ray(MANY, -1, 3, 0), 1},
      {"a ray on the negative x axis", ray(MANY, -1, 0, 0), 1},
      {"a ray just below it", ray(MANY, -1, -1e-17, 0), 1},
      {"a flat grid, and nodes along the z axis", poles, 1},
      {"angles falling node after node", fallingAngles(MANY), 1},
      {"a place too large for squares", huge, 1},
      {"a coordinate not a number", notANumber, 1},
      {"an infinite coordinate", infinite, 1},
  };
  // The origin (0.5, 0.5, 0) lies in the middle of the grid and in its plane, so nodes surround it
  // and their angles lie on both sides of the cut.
  const G::System systems[] = {systemOf(0, 0, 0, 0),
                               systemOf(1, 0.5, -0.5, 0),
                               systemOf(2, 0, 0, 0),
                               systemOf(2, 0.5, 0.5, 0),
                               systemOf(3, 0, 0, 0),
                               systemOf(3, 0.5, 0.5, 0.0),
                               tilted};
  // The instance's place: none, negative zeros (which keep a node's own negative zeros), and
  // one off the origin.
  const double negativeZeros[3] = {-0.0, -0.0, -0.0}, aside[3] = {1.0, -2.0, 0.5};
  const double* const shifts[] = {NO_SHIFT, negativeZeros, aside};
  for (const Case& c : cases) {
    zorK_ModelDatabase::Part p = partOf(c.nodes);
    std::vector<int> labels = labelsOf(c.nodes, c.every);
    for (const G::System& system : systems)
      for (const double* shift : shifts) {
        // The first component is enough to tell the shifts apart, as they print as 0.000000,
        // -0.000000 and 1.000000.
        SCOPED_TRACE(std::string(c.what) + ", system of kind " + std::to_string(system.kind) + ", shift " +
                     std::to_string(shift[0]));
        G::Summary want = oneByOne(p, labels, system, shift);
        G::Summary got = G::summarize(p, labels, system, shift);
        EXPECT_EQ(got.nodes, want.nodes);
        for (int i = 0; i < 3; ++i) {
          // Bytes are compared because == would pass 0.0 for -0.0 and would fail two values that
          // are both not a number.
          EXPECT_EQ(std::memcmp(&got.minCoord[i], &want.minCoord[i], sizeof(double)), 0)
              << "least " << i << ": " << got.minCoord[i] << " against " << want.minCoord[i];
          EXPECT_EQ(std::memcmp(&got.maxCoord[i], &want.maxCoord[i], sizeof(double)), 0)
              << "greatest " << i << ": " << got.maxCoord[i] << " against " << want.maxCoord[i];
        }
      }
  }
}
