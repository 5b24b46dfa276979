#include "GmshSurfaces.h"
#include "zorK_SurfaceNormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
// Gmsh for the whole program, ended once the tests are done.
class GmshEnvironment : public ::testing::Environment {
public:
  // Runs after the last test of the program, so tests can share one Gmsh session. The registration
  // below happens before main, and googletest then owns and deletes the object.
  void TearDown() override { GmshSurfaces::finish(); }
};
::testing::Environment* const gmshEnvironment = ::testing::AddGlobalTestEnvironment(new GmshEnvironment);

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A strip of n unit quadrilaterals along x in the xy plane.
zorK_SurfaceMesh strip(int n) {
  zorK_SurfaceMesh m;
  for (int i = 0; i <= n; ++i) {
    m.addNode(i, 0, 0);
    m.addNode(i, 1, 0);
  }
  // Nodes 2i and 2i + 1 are the lower and upper ends of one cross line, so this order runs
  // counterclockwise seen from +z and the normals point up.
  for (int i = 0; i < n; ++i) m.addFace({2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1});
  return m;
}

// A band of n quadrilaterals round the z axis, upright, with a half twist (Moebius) or without.
zorK_SurfaceMesh band(int n, bool twisted) {
  zorK_SurfaceMesh m;
  for (int i = 0; i < n; ++i) {
    // The tilt w grows at half the rate of t and reaches pi after one turn, where d points the
    // opposite way and the band's two edges have changed places.
    const double t = 2 * M_PI * i / n, w = twisted ? t / 2 : 0.0;
    const double c[3] = {3 * std::cos(t), 3 * std::sin(t), 0};
    const double d[3] = {std::sin(w) * std::cos(t), std::sin(w) * std::sin(t), std::cos(w)};
    m.addNode(c[0] + d[0], c[1] + d[1], c[2] + d[2]);
    m.addNode(c[0] - d[0], c[1] - d[1], c[2] - d[2]);
  }
  for (int i = 0; i + 1 < n; ++i) m.addFace({2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2});
  // The twisted band joins its last pair to the first crosswise, which leaves no consistent side.
  // The plain one follows the pattern of the other faces.
  if (twisted) m.addFace({2 * (n - 1), 2 * (n - 1) + 1, 0, 1});
  else m.addFace({2 * (n - 1), 2 * (n - 1) + 1, 1, 0});
  return m;
}

// Two unit quadrilaterals meeting along the y axis; the second turned up by angle degrees.
zorK_SurfaceMesh fold(double angle) {
  const double a = angle * M_PI / 180;
  zorK_SurfaceMesh m;
  m.addNode(-1, 0, 0);
  m.addNode(0, 0, 0);
  m.addNode(0, 1, 0);
  m.addNode(-1, 1, 0);
  m.addNode(std::cos(a), 0, std::sin(a));
  m.addNode(std::cos(a), 1, std::sin(a));
  m.addFace({0, 1, 2, 3});
  // The shared edge runs from 1 to 2 in the first face and from 2 to 1 here, so the two agree and
  // neither needs turning. This face's normal is (-sin a, 0, cos a).
  m.addFace({1, 4, 5, 2});
  return m;
}

TEST(SurfaceNormals, RefusesWhatHasNoSideToOffsetTo) {
  struct Case {
    const char* what;
    std::function<zorK_SurfaceMesh()> mesh;
    const char* reason;
  };
  const Case cases[] = {
      {"Moebius strip", [] { return band(12, true); }, "cannot be oriented"},
      {"three faces on one edge",
       [] {
         zorK_SurfaceMesh m;
         m.addNode(0, 0, 0);
         m.addNode(0, 1, 0);
         m.addNode(1, 0, 0);
         m.addNode(-1, 0, 0);
         m.addNode(0, 0, 1);
         // These three faces share the edge between nodes 0 and 1, where no single pair of
         // neighbours can be oriented against each other.
         m.addFace({0, 1, 2});
         m.addFace({1, 0, 3});
         m.addFace({0, 1, 4});
         return m;
       },
       "more than two faces"},
      {"folded flat on itself",
       [] {
         zorK_SurfaceMesh m;
         m.addNode(0, 0, 0);
         m.addNode(1, 0, 0);
         m.addNode(0, 1, 0);
         // Same place as node 2 but a separate node, so the faces share one edge only. Their
         // normals are +z and -z, and at nodes 0 and 1 they cancel to zero.
         m.addNode(0, 1, 0);
         m.addFace({0, 1, 2});
         m.addFace({1, 0, 3});
         return m;
       },
       "no normal"},
      {"solid faces facing opposite ways",
       [] {
         zorK_SurfaceMesh m = strip(3);
         // With this flag set a reversed face is an error. Without it the same strip would have
         // the face turned, as the next test expects.
         m.ofSolids = true;
         m.faceNodes[4] = 2, m.faceNodes[5] = 3, m.faceNodes[6] = 5, m.faceNodes[7] = 4;  // face 2 reversed
         return m;
       },
       "opposite ways"},
      {"no faces",
       [] {
         zorK_SurfaceMesh m;
         m.addNode(0, 0, 0);
         return m;
       },
       "no faces"},
      {"node out of range",
       [] {
         zorK_SurfaceMesh m = strip(2);
         m.faceNodes[3] = 99;
         return m;
       },
       "does not exist"},
      {"negative node index",
       [] {
         zorK_SurfaceMesh m = strip(2);
         m.faceNodes[0] = -1;
         return m;
       },
       "does not exist"},
      {"node twice in a face",
       [] {
         zorK_SurfaceMesh m = strip(2);
         m.faceNodes[2] = m.faceNodes[0];
         return m;
       },
       "twice"},
      {"five nodes in a face",
       [] {
         zorK_SurfaceMesh m = strip(2);
         m.faceNodes.push_back(0);
         // The last start moves along with the added node, so the arrays still match and it is the
         // face size that gets refused.
         m.faceStart.back() += 1;
         return m;
       },
       "three or four"},
      {"face of no area",
       [] {
         zorK_SurfaceMesh m;
         m.addNode(0, 0, 0);
         m.addNode(1, 0, 0);
         m.addNode(2, 0, 0);
         m.addFace({0, 1, 2});
         return m;
       },
       "no area"},
      {"coordinate not a number",
       [] {
         zorK_SurfaceMesh m = strip(2);
         m.xyz[4] = std::nan("");
         return m;
       },
       "finite"},
      {"coordinates not in threes",
       [] {
         zorK_SurfaceMesh m = strip(2);
         m.xyz.push_back(1);
         return m;
       },
       "threes"},
      {"face arrays out of step",
       [] {
         zorK_SurfaceMesh m = strip(2);
         // The second face would end at 99 while the strip has 8 face nodes. This must be caught
         // before a face is read, or the read would run past the array.
         m.faceStart.back() = 99;
         return m;
       },
       "do not match"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zorK_SurfaceNormals n;
    std::string why;
    EXPECT_FALSE(zorK_SurfaceNormals::compute(c.mesh(), 30, n, why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    // A refusal must leave no normals behind for a caller to use by mistake.
    EXPECT_TRUE(n.nodeNormals.empty());
  }
}

TEST(SurfaceNormals, FacesNumberedTheOtherWayAreTurnedToTheFirstFace) {
  // Faces 2 and 4 of a flat strip numbered clockwise, and a closed band with one face so.
  zorK_SurfaceMesh m = strip(4);
  // Swapping the second and fourth nodes turns a, b, c, d into a, d, c, b: the same quadrilateral
  // run the other way from the same start.
  for (int f : {1, 3}) std::swap(m.faceNodes[static_cast<size_t>(m.faceStart[f] + 1)], m.faceNodes[static_cast<size_t>(m.faceStart[f] + 3)]);
  zorK_SurfaceNormals n;
  std::string why;
  ASSERT_TRUE(zorK_SurfaceNormals::compute(m, 30, n, why)) << why;
  EXPECT_EQ(n.flipped, (std::vector<char>{0, 1, 0, 1}));
  for (int p = 0; p < m.nodeCount(); ++p) EXPECT_NEAR(n.nodeNormals[3 * p + 2], 1.0, 1e-12) << p;
  // Raw normals of oppositely numbered neighbours are 180 degrees apart, so the empty list shows
  // that such edges are not taken for folds.
  EXPECT_TRUE(n.sharpEdges.empty());
  EXPECT_FALSE(n.noDirection);

  zorK_SurfaceMesh ring = band(8, false);
  std::swap(ring.faceNodes[13], ring.faceNodes[15]);  // face 4
  // Reuses n, so compute has to replace the earlier results. The ring turns 45 degrees at its
  // upright edges, above the threshold of 30, so sharp edges are not checked here.
  ASSERT_TRUE(zorK_SurfaceNormals::compute(ring, 30, n, why)) << why;
  EXPECT_EQ(n.flipped, (std::vector<char>{0, 0, 0, 1, 0, 0, 0, 0}));
  // All radial, all the same way: out of (or all into) the ring.
  const double first = n.nodeNormals[0] * ring.xyz[0] + n.nodeNormals[1] * ring.xyz[1];
  for (int p = 0; p < ring.nodeCount(); ++p) {
    const double* x = &ring.xyz[3 * p];
    const double* v = &n.nodeNormals[3 * p];
    const double r = std::hypot(x[0], x[1]);
    // The dot product divided by the radius is the radial part of a unit normal, so 1 or -1 also
    // means that nothing points along the axis.
    EXPECT_NEAR((v[0] * x[0] + v[1] * x[1]) / r, first > 0 ? 1.0 : -1.0, 1e-12) << p;
  }
}

// Nodes moved onto one point (as a person may move them): each of them meets its faces at a
// corner of no angle, and still has the normal of its faces, as the shells on it must move
// along something.
TEST(SurfaceNormals, NodesMovedOntoOnePointKeepTheNormalOfTheirFaces) {
  zorK_SurfaceMesh m;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) m.addNode(5 * i, 5 * j, 0);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) m.addFace({3 * j + i, 3 * j + i + 1, 3 * j + i + 4, 3 * j + i + 3});
  for (int p : {3, 4, 5}) m.xyz[3 * p] = 7.5, m.xyz[3 * p + 1] = 5;  // the middle row onto one point
  zorK_SurfaceNormals n;
  std::string why;
  ASSERT_TRUE(zorK_SurfaceNormals::compute(m, 30, n, why)) << why;
  for (int p = 0; p < m.nodeCount(); ++p) {
    EXPECT_NEAR(n.nodeNormals[3 * p + 2], 1.0, 1e-12) << p;
    EXPECT_DOUBLE_EQ(n.cornerScale[static_cast<size_t>(p)], 1.0) << p;
  }
}

TEST(SurfaceNormals, FoldsAreSharpBeyondTheAngleAndTheirNodesNeedTheCornerFactor) {
  struct Case {
    double fold, threshold;
    bool sharp;
    double scale;  // corner factor of the nodes on the fold
  };
  // Moving a node by t along the bisector of a fold moves the faces by t * cos(fold / 2), and the
  // factor 1 / cos(fold / 2) makes up for it: 90 degrees gives 1 / cos 45 = 1.414. The two rows of
  // 45 degrees show that the threshold decides sharpness but not the factor.
  const Case cases[] = {
      {20, 30, false, 1 / std::cos(10 * M_PI / 180)},
      {29, 30, false, 1 / std::cos(14.5 * M_PI / 180)},
      {31, 30, true, 1 / std::cos(15.5 * M_PI / 180)},
      {45, 30, true, 1 / std::cos(22.5 * M_PI / 180)},
      {45, 60, false, 1 / std::cos(22.5 * M_PI / 180)},
      {90, 30, true, std::sqrt(2.0)},
      {160, 30, true, zorK_SurfaceNormals::MAX_CORNER_SCALE},  // 1 / cos 80 is over the limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fold << " degrees, threshold " << c.threshold);
    const zorK_SurfaceMesh m = fold(c.fold);
    zorK_SurfaceNormals n;
    std::string why;
    ASSERT_TRUE(zorK_SurfaceNormals::compute(m, c.threshold, n, why)) << why;
    // A sharp edge is stored as two node indices in a row. The outer brackets keep the macro from
    // splitting its arguments at the comma in the braces.
    EXPECT_EQ(n.sharpEdges, (c.sharp ? std::vector<int>{1, 2} : std::vector<int>{}));
    EXPECT_EQ(n.hasSharpEdges(), c.sharp);
    const double half = c.fold / 2 * M_PI / 180;
    const double bisector[3] = {-std::sin(half), 0, std::cos(half)};
    for (int p : {1, 2}) {
      EXPECT_NEAR(dot(&n.nodeNormals[3 * p], bisector), 1.0, 1e-12) << p;
      EXPECT_NEAR(n.cornerScale[static_cast<size_t>(p)], c.scale, 1e-12) << p;
    }
    // These nodes belong to one face each, so there is nothing to make up for.
    for (int p : {0, 3}) EXPECT_NEAR(n.cornerScale[static_cast<size_t>(p)], 1.0, 1e-12) << p;
  }
}

TEST(SurfaceNormals, SphereFromGmshHasRadialNormalsWhicheverWayItsFacesAreNumbered) {
  zorK_SurfaceMesh m = GmshSurfaces::sphere(2.0, 0.25);
  ASSERT_GT(m.faceCount(), 100);
  // Every other face renumbered the other way round.
  for (int f = 1; f < m.faceCount(); f += 2) std::swap(m.faceNodes[static_cast<size_t>(m.faceStart[f] + 1)], m.faceNodes[static_cast<size_t>(m.faceStart[f] + 2)]);
  zorK_SurfaceNormals n;
  std::string why;
  ASSERT_TRUE(zorK_SurfaceNormals::compute(m, 30, n, why)) << why;
  const double way = dot(&n.nodeNormals[0], &m.xyz[0]) > 0 ? 1.0 : -1.0;
  double worst = 1;
  // Node positions have length 2, so dividing by 2 gives the cosine of the angle to the radius. A
  // limit of 0.999 allows about 2.5 degrees.
  for (int p = 0; p < m.nodeCount(); ++p) worst = std::min(worst, way * dot(&n.nodeNormals[3 * p], &m.xyz[3 * p]) / 2.0);
  EXPECT_GT(worst, 0.999);
  // Half the faces were renumbered: those, or the others, are the flipped ones.
  int flippedOdd = 0, flippedEven = 0;
  for (int f = 0; f < m.faceCount(); ++f) (f % 2 ? flippedOdd : flippedEven) += n.flipped[static_cast<size_t>(f)];
  // Face indices start at 0, so with an odd count the even faces are one more, hence the rounding
  // up.
  EXPECT_TRUE((flippedOdd == m.faceCount() / 2 && flippedEven == 0) || (flippedOdd == 0 && flippedEven == (m.faceCount() + 1) / 2));
  EXPECT_TRUE(n.sharpEdges.empty());
  EXPECT_FALSE(n.noDirection);
}

TEST(SurfaceNormals, SurfaceOfSolidsFacesOutAndItsSharpEdgesAreTheBoxEdges) {
  const double a = 1.0;
  const zorK_SurfaceMesh m = GmshSurfaces::boxOfTetrahedra(a, 0.25);
  zorK_SurfaceNormals n;
  std::string why;
  ASSERT_TRUE(zorK_SurfaceNormals::compute(m, zorK_SurfaceNormals::DEFAULT_SHARP_ANGLE, n, why)) << why;
  EXPECT_TRUE(n.noDirection);
  for (char f : n.flipped) ASSERT_EQ(f, 0);
  auto onFaces = [&](int p) {
    int k = 0;
    // Adds one for each axis on which the node lies at 0 or a: 1 inside a box face, 2 on a box
    // edge, 3 at a corner.
    for (int j = 0; j < 3; ++j) k += std::fabs(m.xyz[3 * p + j]) < 1e-9 || std::fabs(m.xyz[3 * p + j] - a) < 1e-9;
    return k;
  };
  for (int p = 0; p < m.nodeCount(); ++p) {
    // The box is convex and its centre lies inside, so an outward normal has a positive part along
    // the line from the centre.
    const double out[3] = {m.xyz[3 * p] - a / 2, m.xyz[3 * p + 1] - a / 2, m.xyz[3 * p + 2] - a / 2};
    ASSERT_GT(dot(&n.nodeNormals[3 * p], out), 0) << p;
  }
  // Sharp: exactly the mesh edges on the box's twelve edges (both nodes on two box faces or more).
  ASSERT_FALSE(n.sharpEdges.empty());
  size_t onEdges = 0;
  for (size_t i = 0; i < n.sharpEdges.size(); i += 2) {
    EXPECT_GE(onFaces(n.sharpEdges[i]), 2);
    EXPECT_GE(onFaces(n.sharpEdges[i + 1]), 2);
    EXPECT_LT(n.sharpEdges[i], n.sharpEdges[i + 1]);
    if (i > 0) {
      EXPECT_LE(n.sharpEdges[i - 2], n.sharpEdges[i]);
    }
  }
  for (int f = 0; f < m.faceCount(); ++f)
    for (int i = 0; i < 3; ++i) {
      const int p = m.face(f)[i], q = m.face(f)[(i + 1) % 3];
      // an edge along a box edge: both ends on two faces and the same two
      int shared = 0;
      for (int j = 0; j < 3; ++j) {
        const double x = m.xyz[3 * p + j], y = m.xyz[3 * q + j];
        // Both ends must lie in the same plane. A mesh edge cutting across a box corner can have
        // both ends on box edges and still share one plane only, and it is not sharp.
        shared += (std::fabs(x) < 1e-9 && std::fabs(y) < 1e-9) || (std::fabs(x - a) < 1e-9 && std::fabs(y - a) < 1e-9);
      }
      onEdges += shared >= 2;
    }
  EXPECT_EQ(n.sharpEdges.size(), onEdges);  // each such edge seen from both of its faces, two numbers per pair
}
}  // namespace
