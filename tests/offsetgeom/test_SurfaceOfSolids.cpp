/*
 * Checks the extraction of the outer faces of solid elements, by enclosed volume, by face count
 * and against a second way of finding them. The solids are tetrahedra from Gmsh, or hexahedra and
 * wedges that layersOnPlate grows from a flat plate with the normals and layer code, so those
 * parts must work before these tests can pass. Node lists are flat arrays in which elementStart[e]
 * and elementStart[e + 1] bound element e. The refusal test edits one valid tetrahedron at a time
 * and expects a reason and an empty surface.
 */
#include "GmshSurfaces.h"
#include "zorK_LayerBuilder.h"
#include "zorK_SurfaceOfSolids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {
// The volume a closed surface encloses, from its faces (divergence theorem): positive when
// they face out.
double enclosed(const zorK_SurfaceMesh& m) {
  double v = 0;
  for (int f = 0; f < m.faceCount(); ++f) {
    const int* n = m.face(f);
    const double* a = &m.xyz[3 * static_cast<size_t>(n[0])];
    // Fans the face out from its first node: a quadrilateral gives the triangles 0, 1, 2 and 0, 2,
    // 3.
    for (int i = 1; i + 1 < m.faceSize(f); ++i) {
      const double* b = &m.xyz[3 * static_cast<size_t>(n[i])];
      const double* c = &m.xyz[3 * static_cast<size_t>(n[i + 1])];
      // Signed volume of the tetrahedron between the triangle and the origin. For a unit cube at
      // the origin, the three faces through it give 0 and the other three 1/3 each, so the sum is
      // 1.
      v += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0])) / 6;
    }
  }
  return v;
}

// The solid elements of layers built on a plate lx x ly of quadrilaterals (or of triangles,
// each cell cut in two), as plain arrays.
GmshSurfaces::Solids layersOnPlate(int nx, int ny, bool quads, double t, int layers) {
  zorK_SurfaceMesh plate;
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) plate.addNode(i, j, 0);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      // Lower left node of the cell, in rows of nx + 1 nodes. With nx = 3 the cell i = 1, j = 1
      // has a = 5 and the corners 5, 6, 10, 9.
      const int a = j * (nx + 1) + i;
      if (quads) {
        plate.addFace({a, a + 1, a + nx + 2, a + nx + 1});
      } else {
        plate.addFace({a, a + 1, a + nx + 2});
        plate.addFace({a, a + nx + 2, a + nx + 1});
      }
    }
  zorK_SurfaceNormals normals;
  zorK_LayerMesh made;
  zorK_OffsetRequest r;
  r.thickness = t;
  r.layers = layers;
  r.shareNodes = true;
  std::string why;
  EXPECT_TRUE(zorK_SurfaceNormals::compute(plate, 30, normals, why) && zorK_LayerBuilder::build(plate, normals, r, true, made, why)) << why;
  GmshSurfaces::Solids s;
  s.xyz = plate.xyz;
  // With shareNodes the first layer stands on the plate's own nodes, and element indices count
  // those first and the made ones after them. The two arrays must be joined in this order.
  s.xyz.insert(s.xyz.end(), made.xyz.begin(), made.xyz.end());
  s.elementStart = made.elementStart;
  s.elementNodes = made.elementNodes;
  return s;
}

TEST(SurfaceOfSolids, OuterFacesOfTetrahedraWedgesAndHexahedraFaceOut) {
  struct Case {
    const char* what;
    std::function<GmshSurfaces::Solids()> solids;
    double volume;
    int faces;  // 0: not known beforehand
  };
  // Face counts are bottom and top plus the sides: the plate's outline has 2 * (3 + 2) = 10 cell
  // edges, one side face for each layer. Hexahedra give 12 + 20 = 32, wedges 24 + 30 = 54.
  const Case cases[] = {
      {"Gmsh's tetrahedra in a box", [] { return GmshSurfaces::tetrahedraOfBox(1.0, 0.3); }, 1.0, 0},
      {"hexahedra, 3 x 2 x 2", [] { return layersOnPlate(3, 2, true, 0.5, 2); }, 3 * 2 * 0.5, 2 * 6 + 2 * 10},
      {"wedges, 3 x 2 x 3", [] { return layersOnPlate(3, 2, false, 0.6, 3); }, 3 * 2 * 0.6, 2 * 12 + 3 * 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GmshSurfaces::Solids s = c.solids();
    zorK_SurfaceOfSolids outer;
    std::string why;
    ASSERT_TRUE(zorK_SurfaceOfSolids::extract(s.xyz, s.elementStart, s.elementNodes, outer, why)) << why;
    EXPECT_TRUE(outer.surface.ofSolids);
    EXPECT_NEAR(enclosed(outer.surface), c.volume, 1e-12);
    if (c.faces) {
      EXPECT_EQ(outer.surface.faceCount(), c.faces);
    }
    ASSERT_EQ(outer.faceElement.size(), static_cast<size_t>(outer.surface.faceCount()));
    // Each face is the numbered face of its element.
    for (int f = 0; f < outer.surface.faceCount(); ++f) {
      const int e = outer.faceElement[static_cast<size_t>(f)];
      std::vector<int> element(s.elementNodes.begin() + s.elementStart[static_cast<size_t>(e)],
                               s.elementNodes.begin() + s.elementStart[static_cast<size_t>(e) + 1]);
      // Compares indices directly, so the surface must keep the node numbering of the solids.
      for (int i = 0; i < outer.surface.faceSize(f); ++i)
        ASSERT_NE(std::find(element.begin(), element.end(), outer.surface.face(f)[i]), element.end());
      ASSERT_GE(outer.faceNumber[static_cast<size_t>(f)], 1);
      // Face numbers start at 1. A tetrahedron has 4 faces, a wedge 5 and a hexahedron 6.
      ASSERT_LE(outer.faceNumber[static_cast<size_t>(f)], element.size() == 4 ? 4 : element.size() == 6 ? 5 : 6);
    }
    // Faces of solids: one side to offset to.
    zorK_SurfaceNormals normals;
    ASSERT_TRUE(zorK_SurfaceNormals::compute(outer.surface, 30, normals, why)) << why;
    EXPECT_TRUE(normals.noDirection);
  }
  // The same faces as a plain map of the tetrahedra's faces finds (GmshSurfaces::boxOfTetrahedra).
  const GmshSurfaces::Solids box = GmshSurfaces::tetrahedraOfBox(1.0, 0.3);
  zorK_SurfaceOfSolids outer;
  std::string why;
  ASSERT_TRUE(zorK_SurfaceOfSolids::extract(box.xyz, box.elementStart, box.elementNodes, outer, why)) << why;
  // Puts a triangle surface into a form that depends on neither node numbers nor face order, since
  // the two ways of finding it may differ in both.
  auto corners = [](const zorK_SurfaceMesh& m) {
    std::vector<std::array<double, 9>> faces;
    for (int f = 0; f < m.faceCount(); ++f) {
      std::array<std::array<double, 3>, 3> p;
      for (int i = 0; i < 3; ++i) p[static_cast<size_t>(i)] = {m.xyz[3 * static_cast<size_t>(m.face(f)[i])], m.xyz[3 * static_cast<size_t>(m.face(f)[i]) + 1], m.xyz[3 * static_cast<size_t>(m.face(f)[i]) + 2]};
      // Turning B, C, A into A, B, C keeps the direction of numbering, where sorting the corners
      // would lose it. A face that points inwards therefore still compares unequal.
      std::rotate(p.begin(), std::min_element(p.begin(), p.end()), p.end());  // same turn, same start
      faces.push_back({p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1], p[2][2]});
    }
    std::sort(faces.begin(), faces.end());
    return faces;
  };
  EXPECT_EQ(corners(outer.surface), corners(GmshSurfaces::boxOfTetrahedra(1.0, 0.3)));
}

TEST(SurfaceOfSolids, RefusesWhatIsNoSetOfSolids) {
  // One unit tetrahedron, changed.
  struct Case {
    const char* what;
    std::function<void(GmshSurfaces::Solids&)> change;
    const char* reason;
  };
  // The edits aim at one check each: xyz[11] is the height of the fourth node, so zero flattens
  // the element, and the case of five nodes moves elementStart too, so that the arrays still
  // match.
  const Case cases[] = {
      {"inside out", [](GmshSurfaces::Solids& s) { std::swap(s.elementNodes[1], s.elementNodes[2]); }, "inside out"},
      {"flat", [](GmshSurfaces::Solids& s) { s.xyz[11] = 0; }, "no volume"},
      {"five nodes", [](GmshSurfaces::Solids& s) { s.elementNodes.push_back(0); s.elementStart.back() = 5; }, "4, 6 or 8"},
      {"node out of range", [](GmshSurfaces::Solids& s) { s.elementNodes[3] = 7; }, "does not exist"},
      {"no elements", [](GmshSurfaces::Solids& s) { s.elementNodes.clear(); s.elementStart = {0}; }, "no solid elements"},
      {"arrays out of step", [](GmshSurfaces::Solids& s) { s.elementStart.back() = 9; }, "do not match"},
      {"coordinate not a number", [](GmshSurfaces::Solids& s) { s.xyz[0] = std::nan(""); }, "finite"},
      {"a face of three elements",
       [](GmshSurfaces::Solids& s) {
         for (double z : {2.0, 3.0}) {
           s.xyz.insert(s.xyz.end(), {0.2, 0.2, z});
           // The new elements stand on the same base 0, 1, 2 with their tips at heights 2 and 3.
           // Their volumes are positive, so what remains to refuse is the base belonging to three
           // elements.
           s.elementNodes.insert(s.elementNodes.end(), {0, 1, 2, static_cast<int>(s.xyz.size() / 3) - 1});
           s.elementStart.push_back(static_cast<int>(s.elementNodes.size()));
         }
       },
       "more than two elements"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GmshSurfaces::Solids s;
    s.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    s.elementNodes = {0, 1, 2, 3};
    s.elementStart = {0, 4};
    // Works on a tetrahedron built afresh in each pass, so no edit carries over to the next case.
    c.change(s);
    zorK_SurfaceOfSolids outer;
    std::string why;
    EXPECT_FALSE(zorK_SurfaceOfSolids::extract(s.xyz, s.elementStart, s.elementNodes, outer, why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(outer.surface.faceCount(), 0);
  }
}
}  // namespace
