/*
 * Decides whether picked nodes can form an element and words the refusal when they cannot. solidOf
 * turns a tip's table entry into a family, its corners and the edge of each midside node; shape
 * evaluates the shape functions from that, and jacobian combines their derivatives with the node
 * coordinates. nonPositiveJacobianAt asks jacobian at each node and at the centre, and
 * refusalOfSolid turns the index it returns into a message. Nothing is kept between calls.
 */
#include "zorK_ElementCheck.h"
#include "zorK_ElementShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
typedef zorK_ElementShape::Shape Shape;

enum Family { NONE, TET, WEDGE, HEX };

// The corners of the solids in their reference elements; the shape's edges say which corners
// each midside node lies between.
const double TET_CORNERS[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
// Corners 0 to 2 lie at t = -1 and 3 to 5 over them at t = 1, so i % 3 is a corner's place in the
// triangle. shape relies on this order.
const double WEDGE_CORNERS[6][3] = {{0, 0, -1}, {1, 0, -1}, {0, 1, -1}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
const double HEX_CORNERS[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

// A solid of the tips by its corners (those its faces name): four, six or eight.
struct Solid {
  Family family = NONE;
  int corners = 0;
  int nodes = 0;
  const double (*corner)[3] = nullptr;
  std::vector<std::pair<int, int>> midEdge;  // by midside node (from the first after the corners)
};

Solid solidOf(const Shape* shape) {
  Solid solid;
  if (!shape || shape->tip == 0 || shape->dimension != 3) return solid;
  for (const zorK_ElementShape::Face& f : shape->faces)
    for (int k = 0; k < f.size; ++k) solid.corners = std::max(solid.corners, f.corner[k] + 1);
  // The count is the highest corner number on a face plus one: 3 gives four corners, a TET. Five
  // corners, as on a pyramid, give NONE.
  solid.family = solid.corners == 4 ? TET : solid.corners == 6 ? WEDGE : solid.corners == 8 ? HEX : NONE;
  // With NONE this still points at HEX_CORNERS, so test family before using corner.
  solid.corner = solid.family == TET ? TET_CORNERS : solid.family == WEDGE ? WEDGE_CORNERS : HEX_CORNERS;
  solid.nodes = shape->nodes;
  // Ten nodes on four corners give six entries, node 4 being entry 0. The -1 marks a node no edge
  // has claimed yet.
  solid.midEdge.assign((size_t)std::max(shape->nodes - solid.corners, 0), {-1, -1});
  for (const zorK_ElementShape::Edge& e : shape->edges)
    if (e.mid >= solid.corners && e.mid < shape->nodes) solid.midEdge[(size_t)(e.mid - solid.corners)] = {e.a, e.b};
  // A node that is neither a corner nor on an edge has no shape function here, so the whole shape
  // is turned down.
  for (const std::pair<int, int>& m : solid.midEdge)
    if (m.first < 0) solid.family = NONE;
  return solid;
}

// Shape function i of the solid at (r, s, t): first order with its corners only, second
// order (serendipity for wedge and hexahedron) with a midside node on each edge.
double shape(const Solid& solid, int i, double r, double s, double t) {
  const bool quadratic = solid.nodes > solid.corners;
  const double (*c)[3] = solid.corner;
  switch (solid.family) {
    case TET: {
      const double L[4] = {1 - r - s - t, r, s, t};
      if (!quadratic) return L[i];
      // 1 at its own corner, where L[i] is 1, and 0 at the middle of an adjoining edge, where 2 *
      // 0.5 - 1 vanishes.
      if (i < solid.corners) return L[i] * (2 * L[i] - 1);
      const std::pair<int, int>& e = solid.midEdge[(size_t)(i - solid.corners)];
      return 4 * L[e.first] * L[e.second];
    }
    case WEDGE: {
      const double L[3] = {1 - r - s, r, s};
      if (!quadratic) return L[i % 3] * (1 + t * c[i][2]) / 2;
      if (i < solid.corners) {
        const double l = L[i % 3];
        // The second term cancels the first halfway between the layers: for l = 1 and t = 0 the
        // sum is 1/2 - 1/2 = 0. At the corner itself 1 - t * t is 0 and the sum is 1.
        return l * (2 * l - 1) * (1 + t * c[i][2]) / 2 - l * (1 - t * t) / 2;
      }
      const std::pair<int, int>& e = solid.midEdge[(size_t)(i - solid.corners)];
      if (e.first % 3 == e.second % 3) return L[e.first % 3] * (1 - t * t);  // an edge across the layers
      return 2 * L[e.first % 3] * L[e.second % 3] * (1 + t * c[e.first][2]);
    }
    case HEX: {
      if (i < solid.corners) {
        const double a = r * c[i][0], b = s * c[i][1], g = t * c[i][2];
        const double v = (1 + a) * (1 + b) * (1 + g) / 8;
        // For corner (1, 1, 1) at the midside point (0, 1, 1), v is 1 * 2 * 2 / 8 = 0.5 and a + b
        // + g - 2 is 0, so the product vanishes; at the corner it is 1 * (3 - 2) = 1.
        return quadratic ? v * (a + b + g - 2) : v;
      }
      const std::pair<int, int>& e = solid.midEdge[(size_t)(i - solid.corners)];
      const double x[3] = {r, s, t};
      double v = 0.25;
      for (int d = 0; d < 3; ++d) {
        // p is 0 along the edge, whose ends are at -1 and 1, and their common coordinate in the
        // other directions. At the node the factors are 1, 2 and 2, and 0.25 * 4 is 1.
        const double p = (c[e.first][d] + c[e.second][d]) / 2;
        v *= p == 0 ? 1 - x[d] * x[d] : 1 + x[d] * p;
      }
      return v;
    }
    case NONE:
      break;
  }
  return 0;
}
}

std::string zorK_ElementCheck::refusalOfNode(int label, bool inPart, const std::vector<int>& picked,
                                             const std::string& partName) {
  if (!inPart) return "Node " + std::to_string(label) + " is not a node of " + partName + ".";
  // The message counts from 1, so a repeat of picked[0] is called node 1.
  for (size_t i = 0; i < picked.size(); ++i)
    if (picked[i] == label)
      return "Node " + std::to_string(label) + " is node " + std::to_string(i + 1) +
             " of this element already: an element takes distinct nodes.";
  return std::string();
}

void zorK_ElementCheck::referenceOf(int tip, int node, double& r, double& s, double& t) {
  r = s = t = 0;
  const Solid solid = solidOf(zorK_ElementShape::ofTip(tip));
  // The point stays (0, 0, 0) for an unusable tip or node, which is also where corner 0 of a
  // tetrahedron sits.
  if (solid.family == NONE || node < 0 || node >= solid.nodes) return;
  const double (*c)[3] = solid.corner;
  if (node < solid.corners) {
    r = c[node][0];
    s = c[node][1];
    t = c[node][2];
    return;
  }
  const std::pair<int, int>& e = solid.midEdge[(size_t)(node - solid.corners)];
  // Halfway between the edge's corners: (0, 0, 0) and (1, 0, 0) give (0.5, 0, 0).
  r = (c[e.first][0] + c[e.second][0]) / 2;
  s = (c[e.first][1] + c[e.second][1]) / 2;
  t = (c[e.first][2] + c[e.second][2]) / 2;
}

double zorK_ElementCheck::jacobian(int tip, const std::vector<double>& xyz, double r, double s, double t) {
  const Solid solid = solidOf(zorK_ElementShape::ofTip(tip));
  if (solid.family == NONE || xyz.size() != 3 * (size_t)solid.nodes) return 0;
  // The shape functions are of at most second degree in each reference coordinate, so
  // central differences give their derivatives exactly (but for rounding).
  const double h = 1e-3;
  double J[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};  // J[d][k]: d x_d / d ref_k
  for (int i = 0; i < solid.nodes; ++i) {
    // For a term r * r the difference is 4 * r * h, and over 2 * h that is 2 * r, whatever h is.
    const double dN[3] = {(shape(solid, i, r + h, s, t) - shape(solid, i, r - h, s, t)) / (2 * h),
                          (shape(solid, i, r, s + h, t) - shape(solid, i, r, s - h, t)) / (2 * h),
                          (shape(solid, i, r, s, t + h) - shape(solid, i, r, s, t - h)) / (2 * h)};
    for (int d = 0; d < 3; ++d)
      for (int k = 0; k < 3; ++k) J[d][k] += xyz[3 * i + d] * dN[k];
  }
  return J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) - J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
         J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
}

int zorK_ElementCheck::nonPositiveJacobianAt(int tip, const std::vector<double>& xyz) {
  const Solid solid = solidOf(zorK_ElementShape::ofTip(tip));
  if (solid.family == NONE || xyz.size() != 3 * (size_t)solid.nodes) return -1;
  // The size of the element: the diagonal of its nodes' box.
  double lo[3] = {xyz[0], xyz[1], xyz[2]}, hi[3] = {xyz[0], xyz[1], xyz[2]};
  for (int i = 1; i < solid.nodes; ++i)
    for (int d = 0; d < 3; ++d) {
      lo[d] = std::min(lo[d], xyz[3 * i + d]);
      hi[d] = std::max(hi[d], xyz[3 * i + d]);
    }
  const double size = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                (hi[2] - lo[2]) * (hi[2] - lo[2]));
  // A reference element's Jacobian over its size cubed, of the order of 1 for a shapely one.
  const double least = 1e-6 * size * size * size;
  // The pass with i equal to solid.nodes is for the centre; a hexahedron's is the (0, 0, 0) set
  // here.
  for (int i = 0; i <= solid.nodes; ++i) {
    double r = 0, s = 0, t = 0;
    if (i < solid.nodes) {
      referenceOf(tip, i, r, s, t);
    } else if (solid.family == TET) {
      r = s = t = 0.25;
    } else if (solid.family == WEDGE) {
      r = s = 1.0 / 3;
    }
    const double j = jacobian(tip, xyz, r, s, t);
    // The negated comparison also catches a NaN. When all nodes coincide, size and least are 0,
    // and a Jacobian of 0 is not above that.
    if (!(j > least)) return i;
  }
  return -1;
}

std::string zorK_ElementCheck::refusalOfSolid(const std::vector<int>& labels, int at) {
  std::string nodes;
  for (int label : labels) nodes += (nodes.empty() ? "" : " ") + std::to_string(label);
  // An index equal to the number of labels means the centre. So would -1, the answer for an
  // element that passes, so call this only after a failure.
  const std::string where = at >= 0 && (size_t)at < labels.size() ? "at node " + std::to_string(labels[at])
                                                                  : std::string("at its centre");
  return "The element on the nodes " + nodes + " would be inside out or flat:\nits Jacobian is not positive " + where +
         ".\nPick its nodes again, in the order the tip shows.";
}
