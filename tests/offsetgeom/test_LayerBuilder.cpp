/*
 * Builds solid and shell offset layers on surface meshes and checks them against Gmsh's own
 * extrusion, analytic volumes and element Jacobians. A base mesh and a request go through one
 * helper, which computes the normals and then the layers; other helpers measure the result by
 * volume, corner Jacobians, mean lift and node use. The built mesh stores its new nodes apart from
 * the base's, so a measurement that needs coordinates takes the base as well. Where a side
 * matters, a test first builds once to learn which way the normals point, then sets the direction
 * and builds again. Refused requests must give a reason and leave no elements.
 */
#include "GmshSurfaces.h"
#include "zorK_LayerBuilder.h"
#include "zorK_LayerGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>

namespace {
typedef zorK_LayerMesh Mesh;

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Keeps the normals beside the layers because the tests need them after the build, to choose a
// side and to measure lift. If ok is false, why holds the reason from whichever of the two steps
// failed.
struct Built {
  zorK_SurfaceNormals normals;
  Mesh layers;
  bool ok = false;
  std::string why;
};

// The normals must come first, since the builder moves nodes along them. If they can't be computed
// the function returns at once with ok still false and the layers empty, so callers check ok
// before they measure anything.
Built build(const zorK_SurfaceMesh& base, const zorK_OffsetRequest& r, bool solid) {
  Built b;
  if (!zorK_SurfaceNormals::compute(base, zorK_SurfaceNormals::DEFAULT_SHARP_ANGLE, b.normals, b.why)) return b;
  b.ok = zorK_LayerBuilder::build(base, b.normals, r, solid, b.layers, b.why);
  return b;
}

// Adds up signed element volumes, so an element turned inside out lowers the sum instead of hiding
// in it. The buffer of 24 numbers holds the eight corners of a hexahedron; a wedge fills the first
// 18.
double volume(const zorK_SurfaceMesh& base, const Mesh& m) {
  double v = 0, c[24];
  for (int e = 0; e < m.elementCount(); ++e) {
    const int k = m.elementStart[e + 1] - m.elementStart[e];
    // An element's node may be one of the base's or a new one, so its coordinates are looked up
    // through node() with the base's array rather than read straight from the layers' own.
    for (int i = 0; i < k; ++i) std::copy_n(m.node(base.xyz, m.elementNodes[static_cast<size_t>(m.elementStart[e] + i)]), 3, c + 3 * i);
    v += zorK_LayerGeometry::volume(c, k);
  }
  return v;
}

// Returns the worst corner over the whole mesh, so one bad element is enough to fail a check
// against 0. A mesh without elements gives 1e300, which is why callers check that the build
// succeeded first.
double smallestJacobian(const zorK_SurfaceMesh& base, const Mesh& m) {
  double least = 1e300, c[24];
  for (int e = 0; e < m.elementCount(); ++e) {
    const int k = m.elementStart[e + 1] - m.elementStart[e];
    for (int i = 0; i < k; ++i) std::copy_n(m.node(base.xyz, m.elementNodes[static_cast<size_t>(m.elementStart[e] + i)]), 3, c + 3 * i);
    least = std::min(least, zorK_LayerGeometry::smallestCornerJacobian(c, k));
  }
  return least;
}

// The mean, over the new elements, of how far their centre lies from their base face's
// centre along that face's normal: positive along the normals, negative against them.
double meanOffset(const zorK_SurfaceMesh& base, const Built& b) {
  // A solid layer's centre lies halfway between its planes: one layer of thickness 0.1 on a flat
  // face gives 0.05. Two layers sharing that thickness have centres at 0.025 and 0.075 and give
  // the same mean. At a fold the nodes move along a direction between the two face normals, so the
  // lift along either one is smaller.
  const Mesh& m = b.layers;
  double sum = 0;
  for (int e = 0; e < m.elementCount(); ++e) {
    const int f = m.baseFace[e];
    double ce[3] = {0, 0, 0}, cf[3] = {0, 0, 0};
    const int k = m.elementStart[e + 1] - m.elementStart[e];
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < 3; ++j) ce[j] += m.node(base.xyz, m.elementNodes[static_cast<size_t>(m.elementStart[e] + i)])[j] / k;
    for (int i = 0; i < base.faceSize(f); ++i)
      for (int j = 0; j < 3; ++j) cf[j] += base.xyz[3 * static_cast<size_t>(base.face(f)[i]) + j] / base.faceSize(f);
    const double d[3] = {ce[0] - cf[0], ce[1] - cf[1], ce[2] - cf[2]};
    sum += dot(d, &b.normals.faceNormals[3 * static_cast<size_t>(f)]);
  }
  // A mesh without elements gives 0 instead of a division by zero.
  return m.elementCount() ? sum / m.elementCount() : 0;
}

// Indices below baseNodeCount are the base's own nodes and the new nodes come after them. The
// inner loop stops at the first such node, so an element standing on four base nodes counts once.
int elementsOnBaseNodes(const Mesh& m) {
  int n = 0;
  for (int e = 0; e < m.elementCount(); ++e)
    for (int c = m.elementStart[e]; c < m.elementStart[e + 1]; ++c)
      if (m.elementNodes[static_cast<size_t>(c)] < m.baseNodeCount) {
        ++n;
        break;
      }
  return n;
}

// The direction (0 or 1) whose side the normal of base node 0 points to when v is the way out.
int sideTowards(const Built& b, const double* v) { return dot(&b.normals.nodeNormals[0], v) > 0 ? 0 : 1; }

// Joins two flat coordinate lists and sorts the points, so two meshes can be compared whatever
// order their nodes are numbered in. Duplicates are kept, so a node made twice shows up as a
// longer list.
std::vector<std::array<double, 3>> sortedPoints(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<std::array<double, 3>> p;
  for (const std::vector<double>* v : {&a, &b})
    for (size_t i = 0; i + 3 <= v->size(); i += 3) p.push_back({(*v)[i], (*v)[i + 1], (*v)[i + 2]});
  // Rounding has to come before the sort: two values that differ in the last bits could otherwise
  // put the same points in a different order. 0.30000000000000004 and 0.3 both become 0.3.
  for (auto& x : p)
    for (double& c : x) c = std::round(c * 1e9) / 1e9;  // rounding noise of the two computations
  std::sort(p.begin(), p.end());
  return p;
}

// Compares node count, element count, shapes and the points themselves with Gmsh's extrusion of
// the same base. For 10 x 8 quadrilaterals in 4 layers the base has 11 x 9 = 99 nodes, so both
// sides should reach 99 x 5 = 495 nodes and 80 x 4 = 320 hexahedra.
TEST(LayerBuilder, PlateExtrudedLikeGmshExtrudesIt) {
  struct Case {
    bool quads;
    int nx, ny, layers;
    double thickness;
  };
  const Case cases[] = {
      {true, 10, 8, 1, 0.5}, {true, 10, 8, 4, 0.5}, {true, 30, 3, 7, 2.0}, {false, 10, 8, 1, 0.2}, {false, 10, 8, 3, 0.2}, {false, 20, 20, 5, 1.0},
  };
  std::cout << "| base | layers | thickness | Gmsh nodes | nodes | Gmsh elements | elements | volume - exact |\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.quads ? "quadrilaterals " : "triangles ") << c.nx << "x" << c.ny << ", " << c.layers << " layers");
    const double lx = 2.0, ly = 1.5;
    const GmshSurfaces::Extrusion gmsh = GmshSurfaces::extrudedPlate(lx, ly, c.nx, c.ny, c.quads, c.thickness, c.layers);
    zorK_OffsetRequest r;
    r.thickness = c.thickness;
    r.layers = c.layers;
    r.shareNodes = true;  // Gmsh's extrusion stands on the plate's own nodes
    // This first build serves to find out which side the normals point to; its layers are replaced
    // once the direction towards +z, the way Gmsh extrudes, is known.
    Built b = build(gmsh.base, r, true);
    ASSERT_TRUE(b.ok) << b.why;
    const double up[3] = {0, 0, 1};
    r.direction = sideTowards(b, up);
    b = build(gmsh.base, r, true);
    ASSERT_TRUE(b.ok) << b.why;
    // With shared nodes the builder makes no plane at the base, so the base's nodes have to be
    // added to the new ones to match Gmsh's total.
    EXPECT_EQ(static_cast<size_t>(gmsh.base.nodeCount() + b.layers.newNodeCount()), gmsh.nodes.size() / 3);
    EXPECT_EQ(static_cast<size_t>(b.layers.elementCount()), gmsh.volumeElements);
    for (unsigned char s : b.layers.shape) ASSERT_EQ(s, c.quads ? Mesh::HEXAHEDRON : Mesh::WEDGE);
    // The same points: the plate's and those of every plane.
    EXPECT_EQ(sortedPoints(gmsh.base.xyz, b.layers.xyz), sortedPoints(gmsh.nodes, {}));
    const double v = volume(gmsh.base, b.layers);
    // The plate is flat and its layers tile the slab without gaps, so the sum should be exact up
    // to rounding: 2 x 1.5 x 0.5 = 1.5 for the first case. The tolerance is relative to that
    // volume.
    EXPECT_NEAR(v, lx * ly * c.thickness, 1e-12 * lx * ly * c.thickness);
    EXPECT_GT(smallestJacobian(gmsh.base, b.layers), 0);
    // The stream keeps its number format between cases, so the row puts back the default notation
    // and precision after the scientific column.
    std::cout << "| " << gmsh.base.faceCount() << (c.quads ? " quadrilaterals" : " triangles") << " | " << c.layers << " | " << c.thickness
              << " | " << gmsh.nodes.size() / 3 << " | " << gmsh.base.nodeCount() + b.layers.newNodeCount() << " | " << gmsh.volumeElements
              << " | " << b.layers.elementCount() << " | " << std::scientific << std::setprecision(1) << v - lx * ly * c.thickness
              << std::defaultfloat << std::setprecision(6) << " |\n";
  }
}

// A faceted surface can't reach the smooth shell's volume, so the test bounds the error for each
// mesh and also demands that it shrinks with refinement. Where the faceted volume has a closed
// form it is checked to rounding as well.
TEST(LayerBuilder, CurvedShellsOffsetOutwardHoldTheShellVolume) {
  struct Case {
    const char* what;
    std::function<zorK_SurfaceMesh()> mesh;
    double exact;         // the analytic volume of the shell
    double discrete;      // the volume the faceted mesh must give, when known exactly (else 0)
    double tolerance;     // allowed relative error against the analytic volume
    bool axial;           // outward is away from the z axis, else away from the origin
  };
  const double R = 1.0, H = 2.0, t = 0.1;
  const double cylinder = M_PI * ((R + t) * (R + t) - R * R) * H;
  const double sphere = 4.0 / 3.0 * M_PI * (std::pow(R + t, 3) - std::pow(R, 3));
  // A regular polygon with n corners at radius q has area n/2 sin(2 pi/n) q^2, and the cylinder's
  // nodes move radially, so the shell lies between two such polygons. For n = 16 this gives 3.0615
  // x 0.21 x 2 = 1.2858 against the smooth 1.3195, an error of about -2.6 percent, inside the 0.03
  // allowed.
  auto polygon = [&](int n) { return n / 2.0 * std::sin(2 * M_PI / n) * ((R + t) * (R + t) - R * R) * H; };
  const Case cases[] = {
      {"cylinder, 16 around", [&] { return GmshSurfaces::cylinder(R, H, 16, 4); }, cylinder, polygon(16), 0.03, true},
      {"cylinder, 32 around", [&] { return GmshSurfaces::cylinder(R, H, 32, 8); }, cylinder, polygon(32), 0.007, true},
      {"cylinder, 64 around", [&] { return GmshSurfaces::cylinder(R, H, 64, 16); }, cylinder, polygon(64), 0.002, true},
      {"sphere, size 0.4", [&] { return GmshSurfaces::sphere(R, 0.4); }, sphere, 0, 0.06, false},
      {"sphere, size 0.2", [&] { return GmshSurfaces::sphere(R, 0.2); }, sphere, 0, 0.015, false},
      {"sphere, size 0.1", [&] { return GmshSurfaces::sphere(R, 0.1); }, sphere, 0, 0.004, false},
  };
  std::cout << "| surface | faces | exact volume | offset volume | relative error |\n";
  // Remember the last case's surface and error so that the next can be compared with it. This
  // needs the cases of one surface to stand together, from coarse to fine.
  std::string family;
  double previous = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const zorK_SurfaceMesh base = c.mesh();
    zorK_OffsetRequest r;
    r.thickness = t;
    Built b = build(base, r, true);
    ASSERT_TRUE(b.ok) << b.why;
    // The position of node 0 serves as the way out, because sideTowards() looks at the normal of
    // that same node. For the cylinder z is dropped, since its height along the axis says nothing
    // about outward.
    const double out[3] = {base.xyz[0], base.xyz[1], c.axial ? 0.0 : base.xyz[2]};
    r.direction = sideTowards(b, out);
    b = build(base, r, true);
    ASSERT_TRUE(b.ok) << b.why;
    const double v = volume(base, b.layers);
    const double error = (v - c.exact) / c.exact;
    EXPECT_LT(std::fabs(error), c.tolerance);
    if (c.discrete > 0) {
      EXPECT_NEAR(v, c.discrete, 1e-12 * c.discrete);
    }
    // The part of the name before the comma tells the surfaces apart: "sphere, size 0.2" gives
    // "sphere". The first case of each surface has no coarser one to beat and skips the
    // comparison.
    const std::string kind = std::string(c.what).substr(0, std::string(c.what).find(','));
    if (kind == family) {
      EXPECT_LT(std::fabs(error), previous);  // finer, closer
    }
    family = kind;
    std::cout << "| " << c.what << " | " << base.faceCount() << " | " << std::setprecision(6) << c.exact << " | " << v << " | "
              << std::scientific << std::setprecision(2) << error << std::defaultfloat << std::setprecision(6) << " |\n";
    previous = std::fabs(error);
  }
}

TEST(LayerBuilder, ConstantThicknessAroundTheSolidGivesTheGrownBoxExactly) {
  // Layers on the surface of a box of tetrahedra grow out of it; with the corner factors every
  // new node lies on the box grown by t on each side.
  const double a = 1.0, t = 0.1;
  const zorK_SurfaceMesh base = GmshSurfaces::boxOfTetrahedra(a, 0.3);
  zorK_OffsetRequest r;
  // -1 stands for no choice of side and builds on the first one, which on this surface is outward;
  // the normals are expected to report noDirection to match.
  r.direction = -1;
  r.thickness = t;
  r.layers = 2;
  for (bool constant : {false, true}) {
    SCOPED_TRACE(constant ? "constant thickness" : "along the normals");
    r.constantThickness = constant;
    const Built b = build(base, r, true);
    ASSERT_TRUE(b.ok) << b.why;
    EXPECT_TRUE(b.normals.noDirection);
    EXPECT_GT(smallestJacobian(base, b.layers), 0);
    // For a = 1 and t = 0.1 the grown box has sides of 1.2, so the layers must fill 1.728 - 1 =
    // 0.728.
    const double grown = std::pow(a + 2 * t, 3) - std::pow(a, 3);
    const double v = volume(base, b.layers);
    if (constant) {
      EXPECT_NEAR(v, grown, 1e-12);
    } else {
      // Without the corner factors a node on an edge or corner of the box still moves only t in
      // all, so it falls short of the grown box and the volume comes out smaller.
      EXPECT_LT(v, grown - 1e-3);
    }
    // Every node of the last plane outside the box by more than half the thickness.
    const int used = base.nodeCount();
    // The builder puts its planes one after another, the farthest last, each with as many nodes as
    // the base. Two layers without shared nodes make three planes, so the last third of the new
    // nodes is the outer one.
    for (int i = b.layers.newNodeCount() - used; i < b.layers.newNodeCount(); ++i) {
      const double* x = &b.layers.xyz[3 * static_cast<size_t>(i)];
      double out = 0;
      // Takes the largest distance by which the point leaves [0, a] along an axis. A box corner
      // moved by 0.1 evenly along three axes gets 0.1 / sqrt(3) = 0.058 on each, still above the
      // 0.05 asked for when the thickness isn't held constant.
      for (int j = 0; j < 3; ++j) out = std::max(out, std::max(-x[j], x[j] - a));
      ASSERT_GT(out, t / 2) << i;
    }
  }
}

// Builds towards the axis of a cylinder of radius 1, where too large an offset must fail, and
// tries requests with values out of range. Each refusal is recognised by a piece of its message,
// so rewording the builder's messages can break this test.
TEST(LayerBuilder, RefusesInvertedElementsAndRequestsOutOfRange) {
  const zorK_SurfaceMesh cylinder = GmshSurfaces::cylinder(1.0, 1.0, 16, 2);
  zorK_OffsetRequest in;
  {
    // The normals of this build are all that is used, to set the direction the cases start from.
    Built b = build(cylinder, in, true);
    const double radial[3] = {cylinder.xyz[0], cylinder.xyz[1], 0};
    in.direction = 1 - sideTowards(b, radial);  // towards the axis
  }
  struct Case {
    const char* what;
    bool solid;
    std::function<void(zorK_OffsetRequest&)> change;
    const char* reason;  // empty: built
  };
  // For solids the thickness is the total, for shells the distance between planes: 3 x 0.3 = 0.9
  // stays within the radius while 2 x 0.6 = 1.2 passes it. The last case asks for 2^30 layers on
  // 32 faces, 2^35 elements, which is more than an int can number.
  const Case cases[] = {
      {"solid inward within the radius", true, [](zorK_OffsetRequest& r) { r.thickness = 0.5; }, ""},
      {"solid inward beyond the radius", true, [](zorK_OffsetRequest& r) { r.thickness = 1.5; }, "inside out"},
      {"solid of zero thickness beyond the radius", true, [](zorK_OffsetRequest& r) { r.thickness = 0; r.initialOffsetGiven = true; r.initialOffset = 1.5; }, "over"},
      {"solid of zero thickness", true, [](zorK_OffsetRequest& r) { r.thickness = 0; }, ""},
      {"shells inward within the radius", false, [](zorK_OffsetRequest& r) { r.thickness = 0.3; r.layers = 3; }, ""},
      {"shells inward beyond the radius", false, [](zorK_OffsetRequest& r) { r.thickness = 0.6; r.layers = 2; }, "over"},
      {"no layers", true, [](zorK_OffsetRequest& r) { r.thickness = 0.1; r.layers = 0; }, "at least 1"},
      {"negative thickness", true, [](zorK_OffsetRequest& r) { r.thickness = -0.1; }, "not below 0"},
      {"negative distance", false, [](zorK_OffsetRequest& r) { r.thickness = -0.1; }, "not below 0"},
      {"thickness not a number", true, [](zorK_OffsetRequest& r) { r.thickness = std::nan(""); }, "not below 0"},
      {"initial offset not finite", true, [](zorK_OffsetRequest& r) { r.thickness = 0.1; r.initialOffsetGiven = true; r.initialOffset = INFINITY; }, "a number"},
      {"direction out of range", true, [](zorK_OffsetRequest& r) { r.thickness = 0.1; r.direction = 3; }, "direction"},
      {"set without a name", true, [](zorK_OffsetRequest& r) { r.thickness = 0.1; r.oneSet = true; }, "without a name"},
      {"surfaces without a name", true, [](zorK_OffsetRequest& r) { r.thickness = 0.1; r.surfaces = true; }, "without a name"},
      {"too many elements", true, [](zorK_OffsetRequest& r) { r.thickness = 0.1; r.layers = 1 << 30; }, "more than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zorK_OffsetRequest r = in;
    c.change(r);
    const Built b = build(cylinder, r, c.solid);
    if (!*c.reason) {
      EXPECT_TRUE(b.ok) << b.why;
      // A solid of zero thickness is built but has no volume, so its Jacobians can't be positive
      // and are not checked.
      if (c.solid && r.thickness > 0) {
        EXPECT_GT(smallestJacobian(cylinder, b.layers), 0);
      }
      continue;
    }
    EXPECT_FALSE(b.ok);
    EXPECT_NE(b.why.find(c.reason), std::string::npos) << b.why;
    // A refused request must not leave half a mesh behind that a caller might use.
    EXPECT_EQ(b.layers.elementCount(), 0);
    EXPECT_EQ(b.layers.newNodeCount(), 0);
  }
}

// On a flat face every corner moves along the one normal, and the builder decides at its
// corners what the full check decides inside the solid: rows of single flat faces, convex,
// long and thin, with a reflex corner or nearly one, each against the full check of the solid
// it would sweep.
TEST(LayerBuilder, FlatFacesAreRefusedExactlyWhereTheirSolidTurnsInsideOut) {
  // The line from (2, 0) to (0, 2) runs through (1, 1), so the third corner decides the shape. At
  // (1.0001, 1) the cross product of the edges meeting there is 0.0002 and the corner is convex;
  // at (0.9999, 1) it is -0.0002 and the corner is reflex. The rows so test the sign right beside
  // zero.
  const struct {
    const char* what;
    std::vector<double> xy;  // the corners, counterclockwise
  } rows[] = {
      {"a square", {0, 0, 1, 0, 1, 1, 0, 1}},
      {"a long thin rectangle", {0, 0, 1e6, 0, 1e6, 1, 0, 1}},
      {"a reflex corner", {0, 0, 2, 0, 0.5, 0.5, 0, 2}},
      {"a corner just short of reflex", {0, 0, 2, 0, 1.0001, 1, 0, 2}},
      {"a corner just past reflex", {0, 0, 2, 0, 0.9999, 1, 0, 2}},
      {"a triangle", {0, 0, 1, 0, 0, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    zorK_SurfaceMesh face;
    const int n = static_cast<int>(row.xy.size() / 2);
    for (int i = 0; i < n; ++i) face.addNode(row.xy[2 * i], row.xy[2 * i + 1], 0);
    if (n == 4)
      face.addFace({0, 1, 2, 3});
    else
      face.addFace({0, 1, 2});
    zorK_OffsetRequest r;
    r.thickness = 0.1;
    r.shareNodes = true;
    const Built b = build(face, r, true);
    double corners[24];
    // Writes the solid the face would sweep by hand: near corners first, then the far ones in the
    // same order 0.1 higher. For a square, corner 1 starts at index 3 and its far partner at 15.
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < 3; ++k) {
        corners[3 * i + k] = face.xyz[3 * i + k];
        corners[3 * (i + n) + k] = face.xyz[3 * i + k] + (k == 2 ? 0.1 : 0.0);
      }
    const double up[3] = {0, 0, 1};
    const bool holds = zorK_LayerGeometry::positiveInside(corners, 2 * n) && zorK_LayerGeometry::sectionsFace(corners, 2 * n, up);
    // The expected answer comes from the full geometric check and not from a flag in the row, so
    // the builder's shortcut for flat faces and that check must agree for each shape.
    EXPECT_EQ(b.ok, holds) << b.why;
    if (!holds) {
      EXPECT_NE(b.why.find("inside out"), std::string::npos) << b.why;
    }
  }
}

// Offsets past the sphere's centre (radius 1): the prisms of a solid layer 1.2 thick inward
// would have positive Jacobians at every corner, and still most of them turn inside out
// within; a shell layer 1.2 inward would enclose a negative volume. Every plane of the
// layers, and the base's own with an initial offset, must stay on this side of the centre.
TEST(LayerBuilder, OffsetsPastTheCentreOfCurvatureAreRefused) {
  const zorK_SurfaceMesh sphere = GmshSurfaces::sphere(1.0, 0.15);
  // Set by the block below before the cases are made, because one of them copies its value into
  // its lambda.
  int inward = 0;
  {
    const Built b = build(sphere, zorK_OffsetRequest(), true);
    ASSERT_TRUE(b.ok) << b.why;
    inward = 1 - sideTowards(b, &sphere.xyz[0]);
    // What the layer 1.2 thick inward would be: its corners do not tell it is inside out.
    int cornersPositive = 0, insideOut = 0;
    // Direction 0 goes along the node normals and 1 against them, so the sign turns the thickness
    // into a signed step along each normal.
    const double t = 1.2, sign = inward == 0 ? 1 : -1;
    for (int f = 0; f < sphere.faceCount(); ++f) {
      const int* v = sphere.face(f);
      // The near triangle must turn so that its normal points the way the layer grows. That takes
      // a reversal when exactly one of two things holds: the face is marked as flipped, or the
      // layer goes against the normals. If both hold they cancel.
      const bool reverse = (b.normals.flipped[static_cast<size_t>(f)] != 0) != (sign < 0);
      double c[18];
      for (int i = 0; i < 3; ++i) {
        const int n = reverse ? v[2 - i] : v[i];
        for (int j = 0; j < 3; ++j) {
          c[3 * i + j] = sphere.xyz[3 * static_cast<size_t>(n) + j];
          c[3 * (i + 3) + j] = c[3 * i + j] + sign * t * b.normals.nodeNormals[3 * static_cast<size_t>(n) + j];
        }
      }
      cornersPositive += zorK_LayerGeometry::smallestCornerJacobian(c, 6) > 0;
      insideOut += !zorK_LayerGeometry::positiveInside(c, 6);
    }
    // At 1.2 inward the radius is scaled by 1 - 1.2 = -0.2. The far triangle is mirrored through
    // the centre, which keeps its sense of turning, so the corners look fine at both ends. About 1
    // / 1.2 = 83 percent of the way in, the section shrinks to nearly a point, and only the check
    // inside finds that.
    EXPECT_EQ(cornersPositive, sphere.faceCount());
    EXPECT_GT(insideOut, sphere.faceCount() / 2);
  }
  struct Case {
    const char* what;
    bool solid;
    std::function<void(zorK_OffsetRequest&)> change;
    const char* reason;  // empty: built
  };
  // The message must name the first layer that crosses the centre: 1.2 in four layers puts planes
  // at 0.3, 0.6, 0.9 and 1.2, so layer 4 fails. Shells from -0.6 outward in steps of 0.5 lie at
  // -0.6, -0.1, 0.4 and 0.9 and are allowed; from -1.1 the first shell is already past the centre.
  const Case cases[] = {
      {"solid 0.5 inward", true, [](zorK_OffsetRequest& r) { r.thickness = 0.5; }, ""},
      {"solid 0.75 inward in three layers", true, [](zorK_OffsetRequest& r) { r.thickness = 0.75, r.layers = 3; }, ""},
      {"solid 1.2 inward", true, [](zorK_OffsetRequest& r) { r.thickness = 1.2; }, "layer 1 would turn inside out over "},
      {"solid 1.2 inward in four layers", true, [](zorK_OffsetRequest& r) { r.thickness = 1.2, r.layers = 4; },
       "layer 4 would turn inside out over "},
      {"solid 0.05 thick beyond an initial offset of 1.1 inward", true,
       [](zorK_OffsetRequest& r) { r.thickness = 0.05, r.initialOffsetGiven = true, r.initialOffset = 1.1; },
       "the initial offset goes beyond the surface's centre of curvature over "},
      {"solid of zero thickness at 1.2 inward", true,
       [](zorK_OffsetRequest& r) { r.thickness = 0, r.initialOffsetGiven = true, r.initialOffset = 1.2; },
       "the initial offset goes beyond"},
      {"solid 1.2 both ways", true, [](zorK_OffsetRequest& r) { r.thickness = 1.2, r.direction = 2; }, "inside out"},
      {"solid 0.5 both ways", true, [](zorK_OffsetRequest& r) { r.thickness = 0.5, r.direction = 2; }, ""},
      {"solid 5 outward", true, [inward](zorK_OffsetRequest& r) { r.thickness = 5, r.direction = 1 - inward; }, ""},
      {"shell at an initial offset of 1.2 inward", false,
       [](zorK_OffsetRequest& r) { r.initialOffsetGiven = true, r.initialOffset = 1.2; },
       "shell layer 1 would turn inside out over "},
      {"shells 0.25 apart, three inward", false, [](zorK_OffsetRequest& r) { r.thickness = 0.25, r.layers = 3; }, ""},
      {"shells 0.3 apart, four inward", false, [](zorK_OffsetRequest& r) { r.thickness = 0.3, r.layers = 4; },
       "would turn inside out over "},
      {"shells 0.5 apart from -0.6, outward then", false,
       [](zorK_OffsetRequest& r) { r.thickness = 0.5, r.layers = 4, r.initialOffsetGiven = true, r.initialOffset = -0.6; }, ""},
      {"shells 0.5 apart from -1.1, outward then", false,
       [](zorK_OffsetRequest& r) { r.thickness = 0.5, r.layers = 4, r.initialOffsetGiven = true, r.initialOffset = -1.1; },
       "shell layer 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zorK_OffsetRequest r;
    // Inward is the default and is set before the change runs, so that a case can replace it with
    // outward or both sides.
    r.direction = inward;
    c.change(r);
    // The words "outward then" in a case's name switch its direction, so renaming such a case
    // changes what it tests.
    if (std::string(c.what).find("outward then") != std::string::npos) r.direction = 1 - inward;
    const Built b = build(sphere, r, c.solid);
    if (!*c.reason) {
      EXPECT_TRUE(b.ok) << b.why;
      double corners[24];
      // Shell elements enclose no volume, so the loop runs for solids alone. It checks inside each
      // element, since on this surface positive corners prove too little.
      for (int e = 0; e < b.layers.elementCount() && c.solid; ++e) {
        const int k = b.layers.elementStart[e + 1] - b.layers.elementStart[e];
        for (int i = 0; i < k; ++i)
          std::copy_n(b.layers.node(sphere.xyz, b.layers.elementNodes[static_cast<size_t>(b.layers.elementStart[e] + i)]), 3,
                      corners + 3 * i);
        ASSERT_TRUE(zorK_LayerGeometry::positiveInside(corners, k)) << e;
      }
      continue;
    }
    EXPECT_FALSE(b.ok);
    EXPECT_NE(b.why.find(c.reason), std::string::npos) << b.why;
    EXPECT_EQ(b.layers.elementCount(), 0);
  }
}

// Each value the offset dialogs commit changes what is built, on a bent plate made by Gmsh
// (two 4 x 4 quadrilateral plates meeting at a 45 degree fold).
TEST(LayerBuilder, EveryValueOfTheRequestChangesWhatIsBuilt) {
  // The two plates share the nodes on the fold, which gives 32 faces and 5 x 9 = 45 nodes. The
  // fold is what makes constant thickness differ from a plain offset along the normals.
  const zorK_SurfaceMesh base = GmshSurfaces::bentPlate(4, 45);
  const int faces = base.faceCount(), nodes = base.nodeCount();
  ASSERT_EQ(faces, 32);
  const double t = 0.1;
  // The request each case starts from. It has a name from the outset because sets and surfaces are
  // refused without one, and a case should need to change only the value it is about.
  zorK_OffsetRequest start;
  start.thickness = t;
  start.layers = 2;
  start.name = "Layers";
  // check gets the build before and after the change, so a case can state its effect as a ratio or
  // difference instead of a fixed number.
  struct Case {
    const char* value;
    bool solid;
    std::function<void(zorK_OffsetRequest&)> change;
    std::function<void(const Built& before, const Built& after)> check;
  };
  const auto mean = [&](const Built& b) { return meanOffset(base, b); };
  const auto vol = [&](const Built& b) { return volume(base, b.layers); };
  const Case cases[] = {
      {"direction: the second side", true, [](zorK_OffsetRequest& r) { r.direction = 1; },
       [&](const Built& a, const Built& b) {
         // The factor 0.9 leaves room for the fold: a node normal halfway between the plates is
         // 22.5 degrees from each, so its lift is cos 22.5 = 0.92 of the thickness there and 1 on
         // the flat parts.
         EXPECT_GT(mean(a), 0.9 * t / 2);
         EXPECT_LT(mean(b), -0.9 * t / 2);
       }},
      {"direction: both sides", true, [](zorK_OffsetRequest& r) { r.direction = 2; },
       [&](const Built& a, const Built& b) {
         EXPECT_EQ(b.layers.elementCount(), 2 * a.layers.elementCount());
         // Two layers on each side have planes at -2, -1, 0, 1 and 2 steps, five in all, or 225
         // new nodes.
         EXPECT_EQ(b.layers.newNodeCount(), 5 * nodes);  // the plane at the base is one for both sides
         EXPECT_NEAR(mean(b), 0, 1e-12);
       }},
      {"direction: both sides from an initial offset", true, [](zorK_OffsetRequest& r) { r.direction = 2; r.initialOffsetGiven = true; r.initialOffset = 0.05; },
       [&](const Built&, const Built& b) {
         EXPECT_EQ(b.layers.newNodeCount(), 6 * nodes);  // no plane at the base: three on each side
         EXPECT_EQ(elementsOnBaseNodes(b.layers), 0);
         EXPECT_NEAR(mean(b), 0, 1e-12);
       }},
      {"direction: no choice, the first side", true, [](zorK_OffsetRequest& r) { r.direction = -1; },
       [&](const Built& a, const Built& b) { EXPECT_EQ(a.layers.xyz, b.layers.xyz); }},
      {"total thickness", true, [&](zorK_OffsetRequest& r) { r.thickness = 2 * t; },
       [&](const Built& a, const Built& b) {
         // The lift is proportional to the thickness even at the fold, so the mean doubles to
         // rounding. The volume need not double exactly there, hence the looser bound on it.
         EXPECT_NEAR(mean(b), 2 * mean(a), 1e-12);
         EXPECT_GT(vol(b), 1.9 * vol(a));
       }},
      {"distance between layers", false, [&](zorK_OffsetRequest& r) { r.thickness = 2 * t; },
       [&](const Built& a, const Built& b) { EXPECT_NEAR(mean(b), 2 * mean(a), 1e-12); }},
      {"number of layers", true, [](zorK_OffsetRequest& r) { r.layers = 3; },
       [&](const Built& a, const Built& b) {
         EXPECT_EQ(b.layers.elementCount(), 3 * faces);
         EXPECT_EQ(a.layers.elementCount(), 2 * faces);
         // The thickness of a solid is a total, so a third layer only divides the same space more
         // finely.
         EXPECT_NEAR(vol(b), vol(a), 1e-12);
       }},
      {"number of shell layers", false, [](zorK_OffsetRequest& r) { r.layers = 3; },
       [&](const Built& a, const Built& b) {
         EXPECT_EQ(b.layers.elementCount(), 3 * faces);
         EXPECT_EQ(b.layers.newNodeCount(), 3 * nodes);
         EXPECT_NEAR(mean(b), mean(a) * 4 / 3, 1e-12);  // planes t, 2t, 3t against t, 2t
       }},
      {"initial offset given, solid", true, [](zorK_OffsetRequest& r) { r.initialOffsetGiven = true; r.initialOffset = 0.3; },
       [&](const Built& a, const Built& b) {
         EXPECT_NEAR(mean(b) - mean(a), 0.3 * mean(a) / (t / 2), 1e-12);  // mean(a) is t / 2 times the normals' mean lift
         // An initial offset moves the three planes without adding one.
         EXPECT_EQ(b.layers.newNodeCount(), a.layers.newNodeCount());
       }},
      {"initial offset given, shell", false, [](zorK_OffsetRequest& r) { r.initialOffsetGiven = true; r.initialOffset = 0.0; },
       [&](const Built& a, const Built& b) { EXPECT_NEAR(mean(b), mean(a) / 3, 1e-12); }},  // planes 0 and t, not t and 2t
      {"initial offset value", false, [&](zorK_OffsetRequest& r) { r.initialOffsetGiven = true; r.initialOffset = -t; },
       [&](const Built& a, const Built& b) { EXPECT_NEAR(mean(b), -mean(a) / 3, 1e-12); }},  // planes -t and 0
      {"constant thickness around corners", true, [](zorK_OffsetRequest& r) { r.constantThickness = true; },
       [&](const Built& a, const Built& b) {
         // With constant thickness the fold's nodes move farther than t, so that each face's far
         // plane ends at t; this adds volume outside the fold.
         EXPECT_GT(vol(b), vol(a) + 1e-3);
         EXPECT_NEAR(mean(b), t / 2, 1e-12);  // every face's far plane at exactly the thickness
         EXPECT_LT(mean(a), t / 2 - 1e-4);
       }},
      {"share nodes", true, [](zorK_OffsetRequest& r) { r.shareNodes = true; },
       [&](const Built& a, const Built& b) {
         // Two layers need three planes. With shared nodes the first is the base itself, which
         // leaves two to make, and only the 32 elements of the first layer touch base nodes.
         EXPECT_EQ(a.layers.newNodeCount(), 3 * nodes);
         EXPECT_EQ(b.layers.newNodeCount(), 2 * nodes);
         EXPECT_EQ(elementsOnBaseNodes(a.layers), 0);
         EXPECT_EQ(elementsOnBaseNodes(b.layers), faces);
       }},
      {"share nodes, shell at the base", false, [](zorK_OffsetRequest& r) { r.initialOffsetGiven = true; r.shareNodes = true; },
       [&](const Built&, const Built& b) {
         // The offset is given but keeps its default value of 0, so the shells lie at 0 and t and
         // only the second needs new nodes.
         EXPECT_EQ(b.layers.newNodeCount(), nodes);  // the layer at 0 stands on the base nodes
         EXPECT_EQ(elementsOnBaseNodes(b.layers), faces);
       }},
      {"delete base shell elements", true, [](zorK_OffsetRequest& r) { r.deleteBase = true; },
       [&](const Built& a, const Built& b) {
         EXPECT_TRUE(a.layers.deletedFaces.empty());
         ASSERT_EQ(b.layers.deletedFaces.size(), static_cast<size_t>(faces));
         for (int f = 0; f < faces; ++f) EXPECT_EQ(b.layers.deletedFaces[static_cast<size_t>(f)], f);
       }},
      {"one set of all new elements", true, [](zorK_OffsetRequest& r) { r.oneSet = true; },
       [&](const Built& a, const Built& b) {
         EXPECT_TRUE(a.layers.sets.empty());
         ASSERT_EQ(b.layers.sets.size(), 1u);
         EXPECT_EQ(b.layers.sets[0].name, "Layers");
         EXPECT_EQ(b.layers.sets[0].elements.size(), static_cast<size_t>(2 * faces));
       }},
      {"a set per layer", true, [](zorK_OffsetRequest& r) { r.layerSets = true; r.direction = 2; },
       [&](const Built&, const Built& b) {
         // The sets go by layer number and not by side: with both sides built, layer 1 above and
         // layer 1 below share a set of 2 x 32 = 64 elements.
         ASSERT_EQ(b.layers.sets.size(), 2u);
         for (int k = 1; k <= 2; ++k) {
           const Mesh::Set& s = b.layers.sets[static_cast<size_t>(k - 1)];
           EXPECT_EQ(s.name, "Layers-Layer-" + std::to_string(k));
           EXPECT_EQ(s.elements.size(), static_cast<size_t>(2 * faces));  // both sides
           for (int e : s.elements) EXPECT_EQ(b.layers.layer[static_cast<size_t>(e)], k);
         }
       }},
      {"top and bottom surfaces", true, [](zorK_OffsetRequest& r) { r.surfaces = true; },
       [&](const Built& a, const Built& b) {
         EXPECT_TRUE(a.layers.surfaces.empty());
         ASSERT_EQ(b.layers.surfaces.size(), 2u);
         EXPECT_EQ(b.layers.surfaces[0].name, "Layers-TopSurf");
         EXPECT_EQ(b.layers.surfaces[1].name, "Layers-BottomSurf");
         // The sizes are asserted before the loop below indexes both lists up to the number of
         // base faces.
         for (const Mesh::Surface& s : b.layers.surfaces) {
           ASSERT_EQ(s.elements.size(), static_cast<size_t>(faces));
           ASSERT_EQ(s.faces.size(), s.elements.size());
         }
         for (size_t i = 0; i < static_cast<size_t>(faces); ++i) {
           // The top surface is the far face of the last layer and the bottom the near face of the
           // first, so together they bound the stack and leave out the faces between layers.
           EXPECT_EQ(b.layers.layer[static_cast<size_t>(b.layers.surfaces[0].elements[i])], 2);
           EXPECT_EQ(b.layers.surfaces[0].faces[i], Mesh::FAR_FACE);
           EXPECT_EQ(b.layers.layer[static_cast<size_t>(b.layers.surfaces[1].elements[i])], 1);
           EXPECT_EQ(b.layers.surfaces[1].faces[i], Mesh::NEAR_FACE);
         }
       }},
      {"surfaces are for solid layers only", false, [](zorK_OffsetRequest& r) { r.surfaces = true; },
       [&](const Built& a, const Built& b) {
         EXPECT_TRUE(b.layers.surfaces.empty());
         EXPECT_EQ(a.layers.elementNodes, b.layers.elementNodes);
       }},
      {"the name", true, [](zorK_OffsetRequest& r) { r.oneSet = r.layerSets = r.surfaces = true; r.name = "Skin"; },
       [&](const Built&, const Built& b) {
         std::vector<std::string> names;
         for (const Mesh::Set& s : b.layers.sets) names.push_back(s.name);
         for (const Mesh::Surface& s : b.layers.surfaces) names.push_back(s.name);
         // The order counts as well: the set of all elements, then the layers from the base out,
         // then top and bottom.
         EXPECT_EQ(names, (std::vector<std::string>{"Skin", "Skin-Layer-1", "Skin-Layer-2", "Skin-TopSurf", "Skin-BottomSurf"}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    zorK_OffsetRequest r = start;
    // Built afresh for each case because the starting build must be of the same kind, solid or
    // shell, as the changed one.
    const Built before = build(base, r, c.solid);
    c.change(r);
    const Built after = build(base, r, c.solid);
    ASSERT_TRUE(before.ok) << before.why;
    ASSERT_TRUE(after.ok) << after.why;
    c.check(before, after);
    if (c.solid) {
      EXPECT_GT(smallestJacobian(base, after.layers), 0);
    }
  }
}
}  // namespace
