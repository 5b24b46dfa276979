/*
 * Holds the constant table of element shapes and answers look-ups by name, Gmsh type, tip number
 * and node count. The first look-up builds one index for the process, whose maps and arrays point
 * at the table's rows instead of copying them. learn() enters further types in the same index, so
 * ofGmshType() and ofName() find them like rows. Learned shapes are kept in containers that do not
 * move their items, so a pointer handed out stays good as the index grows.
 */
#include "zorK_ElementShape.h"

#include <array>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>

namespace {
typedef zorK_ElementShape::Shape Shape;
typedef zorK_ElementShape::Edge Edge;
typedef zorK_ElementShape::Face Face;

// N is deduced from the array, so adding a face, edge or row corrects the count by itself. The
// list only points at the items, so they must outlive it, as the constants here do.
template <class T, int N>
constexpr zorK_ElementShape::List<T> all(const T (&items)[N]) {
  return {items, N};
}
// With a null start and count 0, begin() equals end(), so a loop over the list runs no times.
constexpr zorK_ElementShape::List<Face> NO_FACES{nullptr, 0};
constexpr zorK_ElementShape::List<Edge> NO_EDGES{nullptr, 0};

// Where each node of the tip numbering sits in Gmsh's: the midside nodes of the three-node
// line, the ten-node tetrahedron, the fifteen-node wedge and the twenty-node hexahedron
// come in another order there.
const int LINE3[] = {0, 2, 1};
// Only the last two differ: tip node 8, on edge 1-3, is Gmsh's 9, and tip node 9, on edge 2-3, is
// Gmsh's 8.
const int TET10[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 8};
// For example tip node 7, the middle of edge 1-2, is Gmsh's node 9, and tip node 12, the middle of
// edge 0-3, is Gmsh's node 8.
const int WEDGE15[] = {0, 1, 2, 3, 4, 5, 6, 9, 7, 12, 14, 13, 8, 10, 11};
// For example tip node 16, the middle of edge 0-4, is Gmsh's node 10.
const int HEX20[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 9, 16, 18, 19, 17, 10, 12, 14, 15};

// The faces and edges by corner. Tips and Gmsh alike list the corners first (the three-node
// line of the tips aside, whose middle node is its second), and the tips number the midside
// nodes in the order of the edges.
const Edge LINE_EDGES[] = {{0, 1, -1}};
// The ends are nodes 0 and 2 here because the tip gives number 1 to the middle node.
const Edge LINE3_EDGES[] = {{0, 2, 1}};

const Face TRIANGLE_FACES[] = {{3, {0, 1, 2}}};
const Edge TRIANGLE_EDGES[] = {{0, 1, -1}, {1, 2, -1}, {2, 0, -1}};
const Edge TRIANGLE6_EDGES[] = {{0, 1, 3}, {1, 2, 4}, {2, 0, 5}};

const Face QUADRILATERAL_FACES[] = {{4, {0, 1, 2, 3}}};
const Edge QUADRILATERAL_EDGES[] = {{0, 1, -1}, {1, 2, -1}, {2, 3, -1}, {3, 0, -1}};
const Edge QUADRILATERAL8_EDGES[] = {{0, 1, 4}, {1, 2, 5}, {2, 3, 6}, {3, 0, 7}};

// The place of a face in its list, counted from 1, is the face number surface.ofSolids uses, so
// reordering a list renumbers faces. The corner order gives the outward side: with node 3 above
// the triangle 0 1 2, the bottom runs 0 2 1, so that its normal points down, away from node 3.
const Face TETRAHEDRON_FACES[] = {{3, {0, 2, 1}}, {3, {0, 1, 3}}, {3, {1, 2, 3}}, {3, {0, 3, 2}}};
const Edge TETRAHEDRON_EDGES[] = {{0, 1, -1}, {1, 2, -1}, {2, 0, -1}, {0, 3, -1}, {1, 3, -1}, {2, 3, -1}};
const Edge TETRAHEDRON10_EDGES[] = {{0, 1, 4}, {1, 2, 5}, {2, 0, 6}, {0, 3, 7}, {1, 3, 8}, {2, 3, 9}};

const Face WEDGE_FACES[] = {{3, {0, 2, 1}}, {3, {3, 4, 5}}, {4, {0, 1, 4, 3}}, {4, {1, 2, 5, 4}}, {4, {2, 0, 3, 5}}};
const Edge WEDGE_EDGES[] = {{0, 1, -1}, {1, 2, -1}, {2, 0, -1}, {3, 4, -1}, {4, 5, -1},
                            {5, 3, -1}, {0, 3, -1}, {1, 4, -1}, {2, 5, -1}};
// The midside node is 6 plus the edge's place in the list: the edge 0-3, at place 6, has node 12.
// The edges must therefore stay in this order.
const Edge WEDGE15_EDGES[] = {{0, 1, 6},   {1, 2, 7},   {2, 0, 8},   {3, 4, 9},  {4, 5, 10},
                              {5, 3, 11},  {0, 3, 12},  {1, 4, 13},  {2, 5, 14}};

const Face HEXAHEDRON_FACES[] = {{4, {0, 3, 2, 1}}, {4, {4, 5, 6, 7}}, {4, {0, 1, 5, 4}},
                                 {4, {1, 2, 6, 5}}, {4, {2, 3, 7, 6}}, {4, {3, 0, 4, 7}}};
const Edge HEXAHEDRON_EDGES[] = {{0, 1, -1}, {1, 2, -1}, {2, 3, -1}, {3, 0, -1}, {4, 5, -1}, {5, 6, -1},
                                 {6, 7, -1}, {7, 4, -1}, {0, 4, -1}, {1, 5, -1}, {2, 6, -1}, {3, 7, -1}};
// Here the midside node is 8 plus the edge's place: the edge 1-5, at place 9, has node 17.
const Edge HEXAHEDRON20_EDGES[] = {{0, 1, 8},   {1, 2, 9},   {2, 3, 10},  {3, 0, 11},  {4, 5, 12},  {5, 6, 13},
                                   {6, 7, 14},  {7, 4, 15},  {0, 4, 16},  {1, 5, 17},  {2, 6, 18},  {3, 7, 19}};

// The base 0 3 2 1 faces away from the apex, node 4, where the four triangles meet.
const Face PYRAMID_FACES[] = {{4, {0, 3, 2, 1}}, {3, {0, 1, 4}}, {3, {1, 2, 4}}, {3, {2, 3, 4}}, {3, {3, 0, 4}}};
const Edge PYRAMID_EDGES[] = {{0, 1, -1}, {1, 2, -1}, {2, 3, -1}, {3, 0, -1},
                              {0, 4, -1}, {1, 4, -1}, {2, 4, -1}, {3, 4, -1}};

// A row with tip 0 is found by name and Gmsh type but never by tip or as a first-order solid. The
// higher-order rows without a tip borrow the corner edges of their kind, so their edges have mid
// -1 even though the shape has further nodes.
const Shape SHAPES[] = {
    // The shapes of the tips, in the tips' numbering.
    {"Line2", 1, "Line 2", 1, 1, 2, nullptr, NO_FACES, all(LINE_EDGES), 1, "Two-node line"},
    {"Line3", 8, "Line 3", 1, 2, 3, LINE3, NO_FACES, all(LINE3_EDGES), 2, "Three-node line"},
    {"Tri3", 2, "Triangle 3", 2, 1, 3, nullptr, all(TRIANGLE_FACES), all(TRIANGLE_EDGES), 3, "Three-node triangle"},
    {"Tri6", 9, "Triangle 6", 2, 2, 6, nullptr, all(TRIANGLE_FACES), all(TRIANGLE6_EDGES), 4, "Six-node triangle"},
    {"Quad4", 3, "Quadrilateral 4", 2, 1, 4, nullptr, all(QUADRILATERAL_FACES), all(QUADRILATERAL_EDGES), 5,
     "Four-node quadrilateral"},
    {"Quad8", 16, "Quadrilateral 8", 2, 2, 8, nullptr, all(QUADRILATERAL_FACES), all(QUADRILATERAL8_EDGES), 6,
     "Eight-node quadrilateral"},
    {"Tet4", 4, "Tetrahedron 4", 3, 1, 4, nullptr, all(TETRAHEDRON_FACES), all(TETRAHEDRON_EDGES), 7,
     "Four-node tetrahedron"},
    {"Tet10", 11, "Tetrahedron 10", 3, 2, 10, TET10, all(TETRAHEDRON_FACES), all(TETRAHEDRON10_EDGES), 8,
     "Ten-node tetrahedron"},
    {"Wedge6", 6, "Prism 6", 3, 1, 6, nullptr, all(WEDGE_FACES), all(WEDGE_EDGES), 9, "Six-node wedge"},
    {"Wedge15", 18, "Prism 15", 3, 2, 15, WEDGE15, all(WEDGE_FACES), all(WEDGE15_EDGES), 10, "Fifteen-node wedge"},
    {"Hex8", 5, "Hexahedron 8", 3, 1, 8, nullptr, all(HEXAHEDRON_FACES), all(HEXAHEDRON_EDGES), 11,
     "Eight-node hexahedron"},
    {"Hex20", 17, "Hexahedron 20", 3, 2, 20, HEX20, all(HEXAHEDRON_FACES), all(HEXAHEDRON20_EDGES), 12,
     "Twenty-node hexahedron"},
    // The other shapes Gmsh writes most, in Gmsh's numbering, named as Gmsh names them without
    // blanks. Gmsh is asked about any other type it may have, once per type, when a file holds
    // one (Gmsh 4.8 frees with delete what it made with new[] when it describes some of them).
    {"Point1", 15, "Point", 0, 0, 1, nullptr, NO_FACES, NO_EDGES, 0, nullptr},
    {"Line4", 26, "Line 4", 1, 3, 4, nullptr, NO_FACES, all(LINE_EDGES), 0, nullptr},
    {"Triangle9", 20, "Triangle 9", 2, 3, 9, nullptr, all(TRIANGLE_FACES), all(TRIANGLE_EDGES), 0, nullptr},
    {"Triangle10", 21, "Triangle 10", 2, 3, 10, nullptr, all(TRIANGLE_FACES), all(TRIANGLE_EDGES), 0, nullptr},
    {"Quadrilateral9", 10, "Quadrilateral 9", 2, 2, 9, nullptr, all(QUADRILATERAL_FACES), all(QUADRILATERAL_EDGES), 0,
     nullptr},
    {"Quadrilateral16", 36, "Quadrilateral 16", 2, 3, 16, nullptr, all(QUADRILATERAL_FACES), all(QUADRILATERAL_EDGES),
     0, nullptr},
    {"Tetrahedron20", 29, "Tetrahedron 20", 3, 3, 20, nullptr, all(TETRAHEDRON_FACES), all(TETRAHEDRON_EDGES), 0,
     nullptr},
    {"Hexahedron27", 12, "Hexahedron 27", 3, 2, 27, nullptr, all(HEXAHEDRON_FACES), all(HEXAHEDRON_EDGES), 0, nullptr},
    {"Prism18", 13, "Prism 18", 3, 2, 18, nullptr, all(WEDGE_FACES), all(WEDGE_EDGES), 0, nullptr},
    {"Pyramid5", 7, "Pyramid 5", 3, 1, 5, nullptr, all(PYRAMID_FACES), all(PYRAMID_EDGES), 0, nullptr},
    {"Pyramid13", 19, "Pyramid 13", 3, 2, 13, nullptr, all(PYRAMID_FACES), all(PYRAMID_EDGES), 0, nullptr},
    {"Pyramid14", 14, "Pyramid 14", 3, 2, 14, nullptr, all(PYRAMID_FACES), all(PYRAMID_EDGES), 0, nullptr},
};

// The sample models' names for their shapes, and the shells an offset makes on the faces of solids.
const struct {
  const char* name;
  // Must be the type of a row above: the index looks it up with at(), which throws for a type it
  // lacks.
  int gmshType;
} SAMPLE_NAMES[] = {{"Shell4", 3}, {"Shell3", 2}, {"Plane4", 3}, {"Brick8", 5}, {"C3D8R", 5}};

// Without a blank, find() gives npos and the whole string comes back: "Prism 15" gives "Prism",
// "Point" stays "Point".
std::string firstWord(const std::string& s) { return s.substr(0, s.find(' ')); }

// The rows by name, type and tip, and the types learned from Gmsh.
struct Index {
  std::unordered_map<std::string, const Shape*> byName;
  std::map<int, const Shape*> byType;
  // Indexed by tip number; slot 0 stays null because tips start at 1.
  std::array<const Shape*, 64> byTip{};
  // Indexed by node count. Slots 4, 6 and 8 are filled, from Tet4, Wedge6 and Hex8; the rest stay
  // null.
  std::array<const Shape*, 32> solidOfNodes{};
  // The largest tip number, which is also the number of tips as long as the rows number them
  // without a gap.
  int tips = 0;
  // A deque, since push_back leaves its items where they are; a vector could move them and leave
  // the maps with dangling pointers.
  std::deque<Shape> learned;
  // A deque for the same reason: the learned shapes keep c_str() pointers into these strings, and
  // a short string may hold its characters inside itself.
  std::deque<std::string> learnedNames;

  Index() {
    for (const Shape& s : SHAPES) {
      byName.emplace(s.name, &s);
      byType.emplace(s.gmshType, &s);
      if (s.tip > 0 && static_cast<size_t>(s.tip) < byTip.size()) byTip[static_cast<size_t>(s.tip)] = &s;
      if (s.tip > tips) tips = s.tip;
      // The tip test keeps out Pyramid5, a first-order solid that has no tip, so five nodes give
      // null.
      if (s.tip > 0 && s.dimension == 3 && s.order == 1 && static_cast<size_t>(s.nodes) < solidOfNodes.size())
        solidOfNodes[static_cast<size_t>(s.nodes)] = &s;
    }
    // Runs after the rows are in, as it needs byType complete. An alias shares its row's pointer:
    // "Brick8" goes by type 5 to the Hex8 row.
    for (const auto& n : SAMPLE_NAMES) byName.emplace(n.name, byType.at(n.gmshType));
  }
};

// Built on the first call and kept until the process ends.
Index& index() {
  static Index table;
  return table;
}
}  // namespace

// Only the constant rows; learned types are not among them.
zorK_ElementShape::List<Shape> zorK_ElementShape::rows() { return all(SHAPES); }

const Shape* zorK_ElementShape::ofGmshType(int type) {
  const Index& t = index();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

// The match is exact and by the model's name, not Gmsh's: "Tet10" is found, "Tetrahedron 10" is
// not.
const Shape* zorK_ElementShape::ofName(const std::string& name) {
  const Index& t = index();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

const Shape* zorK_ElementShape::ofTip(int n) {
  const Index& t = index();
  return n >= 1 && n <= t.tips ? t.byTip[static_cast<size_t>(n)] : nullptr;
}

int zorK_ElementShape::tipCount() { return index().tips; }

// Aliases count as their row: "Shell4" is Quad4 and gives 5. Unknown names and learned types both
// give 0.
int zorK_ElementShape::tipOf(const std::string& name) {
  const Shape* s = ofName(name);
  return s ? s->tip : 0;
}

const Shape* zorK_ElementShape::firstOrderSolid(int nodes) {
  const Index& t = index();
  return nodes >= 0 && static_cast<size_t>(nodes) < t.solidOfNodes.size() ? t.solidOfNodes[static_cast<size_t>(nodes)]
                                                                           : nullptr;
}

// Calling again with the same type returns the first shape and adds nothing, whatever the other
// arguments say.
const Shape* zorK_ElementShape::learn(int gmshType, const std::string& gmshName, int dimension, int order, int nodes) {
  if (const Shape* known = ofGmshType(gmshType)) return known;
  if (gmshName.empty() || nodes <= 0) return nullptr;
  Index& t = index();
  std::string compact;
  for (char c : gmshName)
    if (c != ' ') compact += c;
  // Tip 0 keeps a learned type from being offered, and the null node map leaves its nodes in
  // Gmsh's order.
  Shape shape{nullptr, gmshType, nullptr, dimension, order, nodes, nullptr, NO_FACES, NO_EDGES, 0, nullptr};
  const std::string kind = firstWord(gmshName);
  // "Hexahedron 64" has the kind "Hexahedron" and takes the faces and edges of Hex8. A kind
  // without a first-order row keeps both lists empty.
  for (const Shape& row : SHAPES)
    if (row.order == 1 && firstWord(row.gmshName) == kind) {
      shape.faces = row.faces;
      shape.edges = row.edges;
      break;
    }
  t.learnedNames.push_back(compact);
  t.learnedNames.push_back(gmshName);
  // The blank-free name was pushed just before Gmsh's, so it is the last but one.
  shape.name = t.learnedNames[t.learnedNames.size() - 2].c_str();
  shape.gmshName = t.learnedNames.back().c_str();
  t.learned.push_back(shape);
  // The address is taken from the deque's copy, because the local shape ends with this call.
  const Shape* made = &t.learned.back();
  t.byType.emplace(gmshType, made);
  // emplace keeps an entry already there: if the name is taken, ofName() goes on giving the
  // earlier shape, while ofGmshType() gives this one.
  t.byName.emplace(compact, made);
  return made;
}
