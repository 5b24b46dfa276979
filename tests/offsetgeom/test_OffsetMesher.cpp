/*
 * Builds shell parts from surface meshes and runs the whole offset on them through
 * zorK_OffsetMesher::apply, which changes the part in place and returns its report as lines of
 * text. One test grows two solid layers on a cylinder and checks report, node places, element
 * shape, names and labels. The other gives apply parts it has to refuse and checks for a single
 * line with the reason and unchanged counts of nodes, elements and sets. Both get their parts from
 * partOf, whose label offsets keep labels distinct from mesh indices.
 */
#include "GmshSurfaces.h"
#include "zorK_LayerGeometry.h"
#include "zorK_OffsetMesher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <unordered_map>

namespace {
typedef zorK_ModelDatabase::Part Part;

// A part of shells on a mesh: node labels from 101, element labels from 11.
Part partOf(const zorK_SurfaceMesh& m) {
  Part p{"Skin", true, 3, {}, {}, {}, {}, {}};
  // Mesh index i becomes label 101 + i, and the faces below add the same 101, so the two must
  // change together.
  for (int i = 0; i < m.nodeCount(); ++i) p.nodes.push_back({101 + i, m.xyz[3 * i], m.xyz[3 * i + 1], m.xyz[3 * i + 2]});
  for (int f = 0; f < m.faceCount(); ++f) {
    std::vector<int> nodes;
    for (int i = 0; i < m.faceSize(f); ++i) nodes.push_back(101 + m.face(f)[i]);
    p.elements.add(11 + f, m.faceSize(f) == 4 ? "Shell4" : "Shell3", nodes);
  }
  // Labels 11 and 12 are the first two shells, so the mesh needs at least two faces.
  p.elementSets = {{"Shells", {11, 12}, ""}};
  return p;
}

TEST(OffsetMesher, GrowsTheLayersOfAPartAlongItsNormals) {
  const double R = 1.0, t = 0.2;
  const zorK_SurfaceMesh m = GmshSurfaces::cylinder(R, 1.0, 16, 2);
  Part part = partOf(m);
  // Taken before apply changes the part; the checks below use them as the old sizes.
  const size_t shells = part.elements.size(), nodes = part.nodes.size();
  zorK_OffsetRequest r;
  r.thickness = t;
  r.layers = 2;
  r.deleteBase = true;
  r.layerSets = true;
  r.surfaces = true;
  r.name = "Wall";
  const std::vector<std::string> lines = zorK_OffsetMesher::apply(part, r, true);
  ASSERT_FALSE(lines.empty());
  // Two layers need three rows of new nodes, the first of them on the places of the base nodes.
  EXPECT_EQ(lines[0], "offset Skin: 2 solid layers, " + std::to_string(2 * shells) + " elements, " + std::to_string(3 * nodes) + " nodes");
  EXPECT_EQ(lines[1], "delete " + std::to_string(shells) + " base shell elements");
  ASSERT_EQ(part.elements.size(), 2 * shells);  // the shells gone
  // Deleting the base shells empties the set but keeps it, so its name is still listed below.
  EXPECT_TRUE(part.elementSets[0].labels.empty());
  std::unordered_map<int, const zorK_ModelDatabase::Node*> byLabel;
  for (const zorK_ModelDatabase::Node& n : part.nodes) byLabel[n.label] = &n;
  // Every new node on a cylinder of radius R, R + t / 2 or R + t, or all of them inside by the
  // same amounts (whichever side the first shell's numbering makes the first).
  std::vector<double> radii;
  // New nodes follow the old ones row by row, so i / nodes, an integer division, is the row.
  for (size_t i = nodes; i < part.nodes.size(); ++i) radii.push_back(std::hypot(part.nodes[i].x, part.nodes[i].y));
  // Signed: a last radius of 1.2 gives 0.1 and rows at 1, 1.1 and 1.2; 0.8 gives -0.1 and rows at
  // 1, 0.9 and 0.8.
  const double step = (radii.back() - 1.0) / 2;
  EXPECT_NEAR(std::fabs(step), t / 2, 1e-12);
  for (size_t i = 0; i < radii.size(); ++i) EXPECT_NEAR(radii[i], 1.0 + step * static_cast<double>(i / nodes), 1e-12) << i;
  for (const zorK_ModelDatabase::Element& e : part.elements) {
    ASSERT_EQ(e.type, "Brick8");
    double x[24];
    for (int c = 0; c < 8; ++c) {
      const zorK_ModelDatabase::Node* n = byLabel.at(e.nodes[static_cast<size_t>(c)]);
      x[3 * c] = n->x, x[3 * c + 1] = n->y, x[3 * c + 2] = n->z;
    }
    // A positive value at the worst corner shows the brick's nodes are ordered right side out,
    // whichever way the layers grew.
    EXPECT_GT(zorK_LayerGeometry::smallestCornerJacobian(x, 8), 0) << e.label;
  }
  std::vector<std::string> names = zorK_OffsetMesher::setNames(part);
  EXPECT_EQ(names, (std::vector<std::string>{"Shells", "Wall-Layer-1", "Wall-Layer-2"}));
  EXPECT_EQ(zorK_OffsetMesher::surfaceNames(part), (std::vector<std::string>{"Wall-TopSurf", "Wall-BottomSurf"}));
  // Labels run on from the part's largest.
  EXPECT_EQ(part.nodes[nodes].label, 101 + static_cast<int>(nodes));
  EXPECT_EQ(part.elements.front().label, 11 + static_cast<int>(shells));
}

TEST(OffsetMesher, LeavesAPartItCannotOffsetAsItWas) {
  struct Case {
    const char* what;
    std::function<Part()> part;
    const char* reason;
  };
  const Case cases[] = {
      {"a shell on a node that does not exist",
       [] {
         Part p = partOf(GmshSurfaces::bentPlate(2, 45));
         // The 1 is a position, the second shell, as labels here start at 11.
         p.elements.nodesToChange(1)[2] = 999;
         return p;
       },
       "refers to node 999"},
      {"a Moebius strip",
       [] {
         zorK_SurfaceMesh m;
         const int n = 12;
         for (int i = 0; i < n; ++i) {
           // The direction d turns by half of a, so after a full round it points the opposite way.
           const double a = 2 * M_PI * i / n, w = a / 2;
           const double d[3] = {std::sin(w) * std::cos(a), std::sin(w) * std::sin(a), std::cos(w)};
           m.addNode(3 * std::cos(a) + d[0], 3 * std::sin(a) + d[1], d[2]);
           m.addNode(3 * std::cos(a) - d[0], 3 * std::sin(a) - d[1], -d[2]);
         }
         for (int i = 0; i + 1 < n; ++i) m.addFace({2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2});
         // Closes the strip with nodes 0 and 1 swapped against the pattern above, as the half
         // twist requires.
         m.addFace({2 * n - 2, 2 * n - 1, 0, 1});
         return partOf(m);
       },
       "cannot be oriented"},
      {"an offset past the axis",
       [] { return partOf(GmshSurfaces::cylinder(0.1, 1.0, 16, 2)); },
       "inside out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Part part = c.part();
    const Part before = part;
    zorK_OffsetRequest r;
    r.thickness = 0.3;
    r.direction = 2;  // both sides: one of them runs into the axis
    const std::vector<std::string> lines = zorK_OffsetMesher::apply(part, r, true);
    // Stops here on any other count, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("offset Skin refused: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    EXPECT_EQ(part.nodes.size(), before.nodes.size());
    EXPECT_EQ(part.elements.size(), before.elements.size());
    EXPECT_EQ(part.elementSets.size(), before.elementSets.size());
  }
}
}  // namespace
