/*
 * Describes each tip picture as a scene of numbered nodes and edges, which the layout code then
 * draws as a bitmap. Flat elements put their nodes straight into the scene in 2-D; solids gather
 * corners in 3-D, fix their centre, add edges with their midside nodes, and project all points
 * into the scene last. A table pairs each element name with the function that builds its scene,
 * and the public functions reach it through one range-checked lookup.
 */
#include "TipPictures.h"

#include "Scene.h"

#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

namespace xpmgen {

namespace {

// How far midside nodes push their edges out, as a fraction of the edge
// length: a gentle bow that still reads as a curve at this size.
constexpr double kBow = 0.07;

// Plain average of the listed nodes: the triangle corners (0, 0), (1, 0) and (0.42, 1) give about
// (0.473, 0.333). The list must not be empty, as the sum is divided by its size, and a number
// missing from the map throws std::out_of_range.
Vec2 centreOf(const std::map<int, Vec2>& nodes, std::initializer_list<int> which) {
  Vec2 sum;
  for (const int n : which)
    sum = sum + nodes.at(n);
  return (1.0 / static_cast<double>(which.size())) * sum;
}

// Adds the midside node `mid` on edge a-b, bowed away from `centre`.
void addMid(Scene& s, int a, int b, int mid, Vec2 centre, double bow) {
  // Both corners must be in the scene already, or at() throws. For the triangle's edge 1-2, of
  // length 1, a bow of 0.07 moves the midpoint (0.5, 0) down to (0.5, -0.07), away from the centre
  // above it.
  s.nodes[mid] = bowedMidpoint(s.nodes.at(a), s.nodes.at(b), centre, bow);
  s.edges.push_back({a, b, mid, false});
}

// Solids are modelled in 3-D, bowed there and projected.
struct Solid {
  std::function<Vec2(Vec3)> camera;
  std::map<int, Vec3> points;
  Vec3 centre;

  void corner(int n, Vec3 p) { points[n] = p; }
  // Call after the last corner and before the first solidEdge: midside nodes go into the same map
  // and would shift the mean, and until this has run the centre is the origin.
  void finishCorners() {
    Vec3 sum;
    for (const auto& [n, p] : points)
      sum = sum + p;
    centre = (1.0 / static_cast<double>(points.size())) * sum;
  }
  // Must follow the last solidEdge, since a midside node added later would be named by an edge but
  // have no position in the scene.
  void project(Scene& s) const {
    for (const auto& [n, p] : points)
      s.nodes[n] = camera(p);
  }
};

// A mid of 0 means a straight edge without a midside node; bow is then ignored.
void solidEdge(Scene& s, Solid& solid, int a, int b, int mid, double bow, bool hidden = false) {
  if (mid != 0)
    solid.points[mid] = bowedMidpoint(solid.points.at(a), solid.points.at(b), solid.centre, bow);
  s.edges.push_back({a, b, mid, hidden});
}

Scene line2() {
  Scene s;
  s.width = 175;
  s.height = 125;
  s.margins = {22, 22, 22, 22};
  s.nodes = {{1, {0.0, 0.0}}, {2, {1.0, 1.0}}};
  s.edges = {{1, 2, 0, false}};
  return s;
}

Scene line3() {
  Scene s;
  s.width = 236;
  s.height = 100;
  s.margins = {22, 24, 22, 26};
  // Node 2 is the midside node of the single edge 1-3. Its height of 1.0 sets no proportion:
  // without keepAspect the positions are stretched to the image less its margins, here 192 by 50
  // pixels.
  s.nodes = {{1, {0.0, 0.0}}, {3, {1.0, 0.0}}, {2, {0.5, 1.0}}};
  s.edges = {{1, 3, 2, false}};
  s.labelDirection = {{1, 270.0}, {2, 90.0}, {3, 270.0}};
  return s;
}

std::map<int, Vec2> triangleCorners() { return {{1, {0.0, 0.0}}, {2, {1.0, 0.0}}, {3, {0.42, 1.0}}}; }

Scene tri3() {
  Scene s;
  s.width = 186;
  s.height = 126;
  s.margins = {26, 24, 26, 24};
  s.nodes = triangleCorners();
  s.edges = {{1, 2, 0, false}, {2, 3, 0, false}, {3, 1, 0, false}};
  return s;
}

Scene tri6() {
  Scene s;
  s.width = 189;
  s.height = 126;
  s.margins = {26, 24, 26, 24};
  s.nodes = triangleCorners();
  const Vec2 c = centreOf(s.nodes, {1, 2, 3});
  addMid(s, 1, 2, 4, c, kBow);
  addMid(s, 2, 3, 5, c, kBow);
  addMid(s, 3, 1, 6, c, kBow);
  return s;
}

std::map<int, Vec2> quadCorners() {
  return {{1, {0.0, 0.0}}, {2, {1.0, 0.06}}, {3, {0.94, 0.9}}, {4, {0.06, 0.8}}};
}

Scene quad4() {
  Scene s;
  s.width = 175;
  s.height = 125;
  s.margins = {26, 24, 26, 24};
  s.nodes = quadCorners();
  s.edges = {{1, 2, 0, false}, {2, 3, 0, false}, {3, 4, 0, false}, {4, 1, 0, false}};
  return s;
}

Scene quad8() {
  Scene s;
  s.width = 175;
  s.height = 131;
  s.margins = {26, 24, 26, 24};
  s.nodes = quadCorners();
  const Vec2 c = centreOf(s.nodes, {1, 2, 3, 4});
  addMid(s, 1, 2, 5, c, kBow);
  addMid(s, 2, 3, 6, c, kBow);
  addMid(s, 3, 4, 7, c, kBow);
  addMid(s, 4, 1, 8, c, kBow);
  return s;
}

Solid tetraSolid() {
  Solid t;
  t.camera = [](Vec3 p) { return Camera{0.0, 35.0, 6.0}.project(p); };
  t.corner(1, {0.0, 0.0, 0.55});
  t.corner(2, {0.4, 0.0, 0.0});
  t.corner(3, {1.5, 0.0, 0.45});
  t.corner(4, {0.72, 1.0, 0.4});
  t.finishCorners();
  return t;
}

Scene tetra(bool quadratic) {
  Scene s;
  s.width = quadratic ? 226 : 208;
  s.height = quadratic ? 159 : 147;
  s.margins = {24, 20, 24, 20};
  s.keepAspect = true;
  Solid t = tetraSolid();
  const double bow = quadratic ? kBow : 0.0;
  solidEdge(s, t, 1, 2, quadratic ? 5 : 0, bow);
  solidEdge(s, t, 2, 3, quadratic ? 6 : 0, bow);
  // Nodes 1 and 3 lie deeper (z 0.55 and 0.45) than node 2 at z 0, so this base edge runs behind
  // the solid and is dashed.
  solidEdge(s, t, 3, 1, quadratic ? 7 : 0, bow, true);
  solidEdge(s, t, 1, 4, quadratic ? 8 : 0, bow);
  solidEdge(s, t, 2, 4, quadratic ? 9 : 0, bow);
  solidEdge(s, t, 3, 4, quadratic ? 10 : 0, bow);
  t.project(s);
  return s;
}

Scene wedge(bool quadratic) {
  Scene s;
  s.width = quadratic ? 225 : 220;
  s.height = quadratic ? 163 : 157;
  s.margins = {24, 20, 24, 20};
  s.keepAspect = true;
  Solid w;
  w.camera = [](Vec3 p) { return Camera{0.0, 35.0, 6.0}.project(p); };
  w.corner(1, {0.0, 0.0, 0.5});
  w.corner(2, {0.45, 0.0, 0.0});
  w.corner(3, {1.45, 0.0, 0.42});
  w.corner(4, {0.0, 1.0, 0.5});
  w.corner(5, {0.45, 1.0, 0.0});
  w.corner(6, {1.45, 1.0, 0.42});
  w.finishCorners();
  const double bow = quadratic ? kBow : 0.0;
  // Turns every midside number into 0 for the linear element, so one edge list serves both wedges.
  auto mid = [&](int n) { return quadratic ? n : 0; };
  solidEdge(s, w, 1, 2, mid(7), bow);
  solidEdge(s, w, 2, 3, mid(8), bow);
  solidEdge(s, w, 3, 1, mid(9), bow, true);
  solidEdge(s, w, 4, 5, mid(10), bow);
  solidEdge(s, w, 5, 6, mid(11), bow);
  solidEdge(s, w, 6, 4, mid(12), bow);
  solidEdge(s, w, 1, 4, mid(13), bow);
  solidEdge(s, w, 2, 5, mid(14), bow);
  solidEdge(s, w, 3, 6, mid(15), bow);
  w.project(s);
  return s;
}

Scene hexahedron(bool quadratic) {
  Scene s;
  s.width = quadratic ? 275 : 208;
  s.height = 168;
  s.margins = {24, 20, 24, 20};
  s.keepAspect = true;
  Solid h;
  const double wide = quadratic ? 1.6 : 1.2;
  // The vanishing point is the middle of the front face, (0.8, 0.5) when wide is 1.6, so it has to
  // follow the width.
  h.camera = [wide](Vec3 p) { return Oblique{35.0, 0.7, 0.08, {wide / 2.0, 0.5}}.project(p); };
  h.corner(1, {0.0, 0.0, 0.0});
  h.corner(2, {wide, 0.0, 0.0});
  h.corner(3, {wide, 0.0, 1.0});
  h.corner(4, {0.0, 0.0, 1.0});
  h.corner(5, {0.0, 1.0, 0.0});
  h.corner(6, {wide, 1.0, 0.0});
  h.corner(7, {wide, 1.0, 1.0});
  h.corner(8, {0.0, 1.0, 1.0});
  h.finishCorners();
  const double bow = quadratic ? kBow : 0.0;
  auto mid = [&](int n) { return quadratic ? n : 0; };
  solidEdge(s, h, 1, 2, mid(9), bow);
  solidEdge(s, h, 2, 3, mid(10), bow);
  // The dashed edges are the three that meet at node 4, the far bottom left corner, which the body
  // hides because depth recedes up and to the right.
  solidEdge(s, h, 3, 4, mid(11), bow, true);
  solidEdge(s, h, 4, 1, mid(12), bow, true);
  solidEdge(s, h, 5, 6, mid(13), bow);
  solidEdge(s, h, 6, 7, mid(14), bow);
  solidEdge(s, h, 7, 8, mid(15), bow);
  solidEdge(s, h, 8, 5, mid(16), bow);
  solidEdge(s, h, 1, 5, mid(17), bow);
  solidEdge(s, h, 2, 6, mid(18), bow);
  solidEdge(s, h, 3, 7, mid(19), bow);
  solidEdge(s, h, 4, 8, mid(20), bow, true);
  h.project(s);
  return s;
}

// The pictures in the order of their numbers: the element each shows and
// how it is drawn.
const struct {
  const char* element;
  Scene (*scene)();
} kPictures[] = {
    {"two-node line", line2},
    {"three-node line", line3},
    {"three-node triangle", tri3},
    {"six-node triangle", tri6},
    {"four-node quadrilateral", quad4},
    {"eight-node quadrilateral", quad8},
    {"four-node tetrahedron", [] { return tetra(false); }},
    {"ten-node tetrahedron", [] { return tetra(true); }},
    {"six-node wedge", [] { return wedge(false); }},
    {"fifteen-node wedge", [] { return wedge(true); }},
    {"eight-node hexahedron", [] { return hexahedron(false); }},
    {"twenty-node hexahedron", [] { return hexahedron(true); }},
};
// pictureRow checks its argument against kTipPictureCount alone, so a count above the number of
// rows would let it read past the table, and a lower one would make the last rows unreachable.
static_assert(std::size(kPictures) == kTipPictureCount, "kTipPictureCount is the number of rows");

// Picture numbers start at 1, so 1 is row 0; 0 and anything above the count throw
// std::out_of_range.
const auto& pictureRow(int n) {
  if (n < 1 || n > kTipPictureCount)
    throw std::out_of_range("no tip picture " + std::to_string(n));
  return kPictures[n - 1];
}

} // namespace

const char* tipElement(int n) { return pictureRow(n).element; }

Scene tipScene(int n) { return pictureRow(n).scene(); }

// Only a LayoutError gets the picture number put in front of its text; the std::out_of_range for a
// bad number passes through unchanged.
Bitmap tipPicture(int n, std::vector<std::string>* problems) {
  try {
    return layoutScene(tipScene(n), problems).picture;
  } catch (const LayoutError& e) {
    throw LayoutError("tip picture " + std::to_string(n) + ": " + e.what());
  }
}

} // namespace xpmgen
