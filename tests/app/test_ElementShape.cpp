// The table of element shapes held against what it stands for: the tip pictures (how many,
// which element each shows, its edges and midside nodes), Gmsh's element types (name,
// dimension, order, node count, and the reference element in which the node orders and the
// faces are measured), and the offset, which finds the outer faces of solids by the table's
// faces. Gmsh's other types are learned with the faces and edges of their kind.
#include "GmshElements.h"
#include "TipPictures.h"
#include "elemtip/edtG_TipPictures.h"
#include "zorK_ElementShape.h"
#include "zorK_GmshShapes.h"
#include "zorK_GmshSession.h"
#include "zorK_SurfaceOfSolids.h"

#include <gmsh.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {
typedef zorK_ElementShape::Shape Shape;
typedef std::array<double, 3> Point;

// An edge without its direction: its corners, the smaller first, and its midside node (-1
// for none), from 0.
typedef std::tuple<int, int, int> Undirected;

std::set<Undirected> edgesOf(const Shape& s) {
  std::set<Undirected> edges;
  for (const zorK_ElementShape::Edge& e : s.edges) edges.insert({std::min(e.a, e.b), std::max(e.a, e.b), e.mid});
  return edges;
}

std::set<Undirected> edgesOf(const xpmgen::Scene& picture) {
  std::set<Undirected> edges;
  for (const xpmgen::SceneEdge& e : picture.edges)
    edges.insert({std::min(e.a, e.b) - 1, std::max(e.a, e.b) - 1, e.mid > 0 ? e.mid - 1 : -1});
  return edges;
}

int gmshNode(const Shape& s, int i) { return s.tipToGmsh ? s.tipToGmsh[i] : i; }

// The places of the shape's nodes, in its own numbering, in Gmsh's reference element.
std::vector<Point> referencePlaces(const Shape& s) {
  int dim = 0, count = 0;
  std::vector<double> local;
  GmshElements::referenceElement(s.gmshType, dim, count, local);
  std::vector<Point> at(static_cast<size_t>(s.nodes), Point{0, 0, 0});
  for (int i = 0; i < s.nodes && i < count; ++i)
    for (int c = 0; c < dim; ++c) at[static_cast<size_t>(i)][c] = local[static_cast<size_t>(gmshNode(s, i) * dim + c)];
  return at;
}

Point minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

TEST(ElementShape, TheShapesWithTipsAreThePicturesInTheirOrder) {
  const int tips = zorK_ElementShape::tipCount();
  ASSERT_EQ(tips, edtG_tipPictureCount);
  ASSERT_EQ(tips, xpmgen::kTipPictureCount);
  for (int n = 1; n <= tips; ++n) {
    SCOPED_TRACE("tip " + std::to_string(n));
    const Shape* s = zorK_ElementShape::ofTip(n);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->tip, n);
    ASSERT_NE(s->displayName, nullptr);
    std::string listed = s->displayName;
    std::transform(listed.begin(), listed.end(), listed.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(listed, xpmgen::tipElement(n));
    const xpmgen::Scene picture = xpmgen::tipScene(n);
    EXPECT_EQ(static_cast<int>(picture.nodes.size()), s->nodes);
    EXPECT_EQ(edgesOf(*s), edgesOf(picture));
    EXPECT_EQ(zorK_ElementShape::tipOf(s->name), n);
  }
  int rowsWithTips = 0;
  for (const Shape& s : zorK_ElementShape::rows()) {
    if (s.tip > 0) {
      ++rowsWithTips;
    } else {
      EXPECT_EQ(s.displayName, nullptr) << s.name;
    }
  }
  EXPECT_EQ(rowsWithTips, tips);
  EXPECT_EQ(zorK_ElementShape::ofTip(0), nullptr);
  EXPECT_EQ(zorK_ElementShape::ofTip(tips + 1), nullptr);
}

TEST(ElementShape, EachRowIsAGmshElementTypeFoundByItsTypeAndName) {
  for (const Shape& s : zorK_ElementShape::rows()) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(zorK_ElementShape::ofGmshType(s.gmshType), &s);
    EXPECT_EQ(zorK_ElementShape::ofName(s.name), &s);
    int dim = -1, count = 0;
    std::vector<double> local;
    GmshElements::referenceElement(s.gmshType, dim, count, local);
    EXPECT_EQ(dim, s.dimension);
    EXPECT_EQ(count, s.nodes);
    if (!GmshElements::describable(s.gmshType)) continue;
    std::string name;
    int order = -1, primary = 0;
    gmsh::model::mesh::getElementProperties(s.gmshType, name, dim, order, count, local, primary);
    EXPECT_EQ(name, s.gmshName);
    EXPECT_EQ(order, s.order);
  }
}

// The sample kernel's own names: those of its models, and the shells an offset makes on the
// faces of solids ("Shell3" on the triangles of tetrahedra and wedges, "Shell4" on
// quadrilaterals), which the view draws and files hold as the faces they are.
TEST(ElementShape, TheSampleKernelsNamesAreTheirShapes) {
  const struct {
    const char* name;
    const char* row;
  } rows[] = {{"Shell4", "Quad4"}, {"Shell3", "Tri3"}, {"Plane4", "Quad4"}, {"Brick8", "Hex8"}, {"C3D8R", "Hex8"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const Shape* shape = zorK_ElementShape::ofName(r.name);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape, zorK_ElementShape::ofName(r.row));
    EXPECT_GT(shape->faces.count, 0);
  }
}

TEST(ElementShape, NodeOrdersPutTheCornersOnGmshsCornersAndMidsideNodesMidway) {
  for (const Shape& s : zorK_ElementShape::rows()) {
    SCOPED_TRACE(s.name);
    std::vector<int> gmshNodes(static_cast<size_t>(s.nodes));
    for (int i = 0; i < s.nodes; ++i) gmshNodes[static_cast<size_t>(i)] = gmshNode(s, i);
    std::sort(gmshNodes.begin(), gmshNodes.end());
    std::vector<int> each(static_cast<size_t>(s.nodes));
    std::iota(each.begin(), each.end(), 0);
    ASSERT_EQ(gmshNodes, each) << "every Gmsh node once";
    if (s.edges.count == 0) continue;
    const int corners = GmshElements::corners(s.gmshType);
    const std::vector<Point> at = referencePlaces(s);
    for (const zorK_ElementShape::Edge& e : s.edges) {
      EXPECT_LT(gmshNode(s, e.a), corners) << e.a;
      EXPECT_LT(gmshNode(s, e.b), corners) << e.b;
      if (e.mid < 0) continue;
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(at[static_cast<size_t>(e.mid)][c], (at[static_cast<size_t>(e.a)][c] + at[static_cast<size_t>(e.b)][c]) / 2, 1e-12)
            << "node " << e.mid << " on " << e.a << "-" << e.b;
    }
  }
}

// A solid's faces close it, each turned outwards, with the edges as their borders; a face
// element's one face turns counterclockwise in Gmsh's reference plane.
TEST(ElementShape, FacesCloseEachSolidTurnOutwardsAndAreBorderedByTheEdges) {
  for (const Shape& s : zorK_ElementShape::rows()) {
    SCOPED_TRACE(s.name);
    if (s.dimension < 2) {
      EXPECT_EQ(s.faces.count, 0);
      continue;
    }
    ASSERT_GT(s.faces.count, 0);
    if (s.dimension == 2) {
      EXPECT_EQ(s.faces.count, 1);
    }
    const std::vector<Point> at = referencePlaces(s);
    std::set<int> cornerSet;
    for (const zorK_ElementShape::Face& f : s.faces) cornerSet.insert(f.corner, f.corner + f.size);
    Point middle{0, 0, 0};
    for (int c : cornerSet)
      for (int d = 0; d < 3; ++d) middle[d] += at[static_cast<size_t>(c)][d] / cornerSet.size();
    std::map<std::pair<int, int>, int> turns;
    std::set<std::pair<int, int>> borders;
    for (const zorK_ElementShape::Face& f : s.faces) {
      Point normal{0, 0, 0}, centre{0, 0, 0};
      for (int k = 0; k < f.size; ++k) {
        const int a = f.corner[k], b = f.corner[(k + 1) % f.size];
        ++turns[{a, b}];
        borders.insert({std::min(a, b), std::max(a, b)});
        const Point& p = at[static_cast<size_t>(a)];
        const Point& q = at[static_cast<size_t>(b)];
        normal[0] += (p[1] - q[1]) * (p[2] + q[2]);
        normal[1] += (p[2] - q[2]) * (p[0] + q[0]);
        normal[2] += (p[0] - q[0]) * (p[1] + q[1]);
        for (int d = 0; d < 3; ++d) centre[d] += p[d] / f.size;
      }
      if (s.dimension == 3)
        EXPECT_GT(dot(normal, minus(centre, middle)), 0) << "face " << (&f - s.faces.begin()) + 1 << " turns inwards";
      else
        EXPECT_GT(normal[2], 0) << "the face turns clockwise";
    }
    if (s.dimension == 3)
      for (const auto& turn : turns) {
        EXPECT_EQ(turn.second, 1) << turn.first.first << "-" << turn.first.second;
        EXPECT_EQ(turns.count({turn.first.second, turn.first.first}), 1u)
            << turn.first.first << "-" << turn.first.second << " has no face turning back along it";
      }
    std::set<std::pair<int, int>> edges;
    for (const zorK_ElementShape::Edge& e : s.edges) edges.insert({std::min(e.a, e.b), std::max(e.a, e.b)});
    EXPECT_EQ(edges, borders);
  }
}

// Each solid the offset starts from, alone in its reference place, is its own outer surface:
// every face, numbered as the table numbers them.
TEST(ElementShape, TheOffsetFindsEachOfItsSolidsFacesAsTheTableNumbersThem) {
  int solids = 0;
  for (const Shape& s : zorK_ElementShape::rows()) {
    if (zorK_ElementShape::firstOrderSolid(s.nodes) != &s) continue;
    SCOPED_TRACE(s.name);
    ++solids;
    std::vector<double> xyz;
    for (const Point& p : referencePlaces(s)) xyz.insert(xyz.end(), p.begin(), p.end());
    std::vector<int> nodes(static_cast<size_t>(s.nodes));
    std::iota(nodes.begin(), nodes.end(), 0);
    zorK_SurfaceOfSolids outer;
    std::string why;
    ASSERT_TRUE(zorK_SurfaceOfSolids::extract(xyz, {0, s.nodes}, nodes, outer, why)) << why;
    ASSERT_EQ(outer.surface.faceCount(), s.faces.count);
    std::set<int> numbers;
    for (int f = 0; f < outer.surface.faceCount(); ++f) {
      const int number = outer.faceNumber[static_cast<size_t>(f)];
      ASSERT_GE(number, 1);
      ASSERT_LE(number, s.faces.count);
      numbers.insert(number);
      const zorK_ElementShape::Face& face = s.faces[number - 1];
      EXPECT_EQ(std::vector<int>(outer.surface.face(f), outer.surface.face(f) + outer.surface.faceSize(f)),
                std::vector<int>(face.corner, face.corner + face.size));
    }
    EXPECT_EQ(static_cast<int>(numbers.size()), s.faces.count);
  }
  EXPECT_GT(solids, 0);
}

TEST(ElementShape, ATypeOnlyGmshKnowsIsLearnedWithTheFacesAndEdgesOfItsKind) {
  const struct {
    int type;
    const char* name;
    int nodes;
    const char* kind;  // the row of its kind
  } cases[] = {{92, "Hexahedron64", 64, "Hex8"}, {27, "Line5", 5, "Line2"}, {23, "Triangle15", 15, "Tri3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(zorK_ElementShape::ofName(c.name), nullptr) << "no row";
    const Shape* learned = zorK_GmshShapes::ofType(c.type);
    ASSERT_NE(learned, nullptr);
    EXPECT_EQ(learned->name, std::string(c.name));
    EXPECT_EQ(learned->nodes, c.nodes);
    EXPECT_EQ(learned->tip, 0);
    EXPECT_FALSE(zorK_ElementShape::offered(c.name));
    const Shape* kind = zorK_ElementShape::ofName(c.kind);
    EXPECT_EQ(learned->dimension, kind->dimension);
    EXPECT_EQ(learned->faces.items, kind->faces.items);
    EXPECT_EQ(learned->edges.items, kind->edges.items);
    EXPECT_EQ(zorK_ElementShape::ofName(c.name), learned);
    EXPECT_EQ(zorK_ElementShape::ofGmshType(c.type), learned);
    EXPECT_EQ(zorK_GmshShapes::ofType(c.type), learned) << "learned once";
  }
  // Gmsh has no such type, or one without nodes (a polygon).
  for (int type : {0, 67, 34}) EXPECT_EQ(zorK_GmshShapes::ofType(type), nullptr) << type;
}
}  // namespace
