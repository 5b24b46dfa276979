#include "zorK_ElementCheck.h"

#include <algorithm>
#include <cmath>

namespace {
enum Family { NONE, TET, WEDGE, HEX };

// The solids of the tips: family, first or second order, node count.
struct Solid {
  int tip;
  Family family;
  bool quadratic;
  int nodes;
};
const Solid SOLIDS[] = {{7, TET, false, 4},    {8, TET, true, 10},   {9, WEDGE, false, 6},
                        {10, WEDGE, true, 15}, {11, HEX, false, 8},  {12, HEX, true, 20}};

const Solid* solidOf(int tip) {
  for (const Solid& s : SOLIDS)
    if (s.tip == tip) return &s;
  return nullptr;
}

// The corners in their reference elements, and the edges (from 0) on which the midside
// nodes follow them, in the tips' order.
const double TET_CORNERS[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const int TET_EDGES[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
const double WEDGE_CORNERS[6][3] = {{0, 0, -1}, {1, 0, -1}, {0, 1, -1}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
const int WEDGE_EDGES[9][2] = {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}, {0, 3}, {1, 4}, {2, 5}};
const double HEX_CORNERS[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
const int HEX_EDGES[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

int cornerCount(Family f) { return f == TET ? 4 : f == WEDGE ? 6 : 8; }
const double (*cornersOf(Family f))[3] { return f == TET ? TET_CORNERS : f == WEDGE ? WEDGE_CORNERS : HEX_CORNERS; }
const int (*edgesOf(Family f))[2] { return f == TET ? TET_EDGES : f == WEDGE ? WEDGE_EDGES : HEX_EDGES; }

// Shape function i of the solid at (r, s, t).
double shape(const Solid& solid, int i, double r, double s, double t) {
  const int corners = cornerCount(solid.family);
  const double (*c)[3] = cornersOf(solid.family);
  switch (solid.family) {
    case TET: {
      const double L[4] = {1 - r - s - t, r, s, t};
      if (!solid.quadratic) return L[i];
      if (i < corners) return L[i] * (2 * L[i] - 1);
      const int* e = TET_EDGES[i - corners];
      return 4 * L[e[0]] * L[e[1]];
    }
    case WEDGE: {
      const double L[3] = {1 - r - s, r, s};
      if (!solid.quadratic) return L[i % 3] * (1 + t * c[i][2]) / 2;
      if (i < corners) {
        const double l = L[i % 3];
        return l * (2 * l - 1) * (1 + t * c[i][2]) / 2 - l * (1 - t * t) / 2;
      }
      const int* e = WEDGE_EDGES[i - corners];
      if (e[0] % 3 == e[1] % 3) return L[e[0] % 3] * (1 - t * t);  // an edge across the layers
      return 2 * L[e[0] % 3] * L[e[1] % 3] * (1 + t * c[e[0]][2]);
    }
    case HEX: {
      if (i < corners) {
        const double a = r * c[i][0], b = s * c[i][1], g = t * c[i][2];
        const double v = (1 + a) * (1 + b) * (1 + g) / 8;
        return solid.quadratic ? v * (a + b + g - 2) : v;
      }
      const int* e = HEX_EDGES[i - corners];
      double p[3], x[3] = {r, s, t};
      for (int d = 0; d < 3; ++d) p[d] = (c[e[0]][d] + c[e[1]][d]) / 2;
      double v = 0.25;
      for (int d = 0; d < 3; ++d) v *= p[d] == 0 ? 1 - x[d] * x[d] : 1 + x[d] * p[d];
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
  for (size_t i = 0; i < picked.size(); ++i)
    if (picked[i] == label)
      return "Node " + std::to_string(label) + " is node " + std::to_string(i + 1) +
             " of this element already: an element takes distinct nodes.";
  return std::string();
}

void zorK_ElementCheck::referenceOf(int tip, int node, double& r, double& s, double& t) {
  r = s = t = 0;
  const Solid* solid = solidOf(tip);
  if (!solid || node < 0 || node >= solid->nodes) return;
  const int corners = cornerCount(solid->family);
  const double (*c)[3] = cornersOf(solid->family);
  if (node < corners) {
    r = c[node][0];
    s = c[node][1];
    t = c[node][2];
    return;
  }
  const int* e = edgesOf(solid->family)[node - corners];
  r = (c[e[0]][0] + c[e[1]][0]) / 2;
  s = (c[e[0]][1] + c[e[1]][1]) / 2;
  t = (c[e[0]][2] + c[e[1]][2]) / 2;
}

double zorK_ElementCheck::jacobian(int tip, const std::vector<double>& xyz, double r, double s, double t) {
  const Solid* solid = solidOf(tip);
  if (!solid || xyz.size() != 3 * (size_t)solid->nodes) return 0;
  // The shape functions are of at most second degree in each reference coordinate, so
  // central differences give their derivatives exactly (but for rounding).
  const double h = 1e-3;
  double J[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};  // J[d][k]: d x_d / d ref_k
  for (int i = 0; i < solid->nodes; ++i) {
    const double dN[3] = {(shape(*solid, i, r + h, s, t) - shape(*solid, i, r - h, s, t)) / (2 * h),
                          (shape(*solid, i, r, s + h, t) - shape(*solid, i, r, s - h, t)) / (2 * h),
                          (shape(*solid, i, r, s, t + h) - shape(*solid, i, r, s, t - h)) / (2 * h)};
    for (int d = 0; d < 3; ++d)
      for (int k = 0; k < 3; ++k) J[d][k] += xyz[3 * i + d] * dN[k];
  }
  return J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) - J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
         J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
}

int zorK_ElementCheck::nonPositiveJacobianAt(int tip, const std::vector<double>& xyz) {
  const Solid* solid = solidOf(tip);
  if (!solid || xyz.size() != 3 * (size_t)solid->nodes) return -1;
  // The size of the element: the diagonal of its nodes' box.
  double lo[3] = {xyz[0], xyz[1], xyz[2]}, hi[3] = {xyz[0], xyz[1], xyz[2]};
  for (int i = 1; i < solid->nodes; ++i)
    for (int d = 0; d < 3; ++d) {
      lo[d] = std::min(lo[d], xyz[3 * i + d]);
      hi[d] = std::max(hi[d], xyz[3 * i + d]);
    }
  const double size = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                (hi[2] - lo[2]) * (hi[2] - lo[2]));
  // A reference element's Jacobian over its size cubed, of the order of 1 for a shapely one.
  const double least = 1e-6 * size * size * size;
  for (int i = 0; i <= solid->nodes; ++i) {
    double r = 0, s = 0, t = 0;
    if (i < solid->nodes) {
      referenceOf(tip, i, r, s, t);
    } else if (solid->family == TET) {
      r = s = t = 0.25;
    } else if (solid->family == WEDGE) {
      r = s = 1.0 / 3;
    }
    const double j = jacobian(tip, xyz, r, s, t);
    if (!(j > least)) return i;
  }
  return -1;
}

std::string zorK_ElementCheck::refusalOfSolid(const std::vector<int>& labels, int at) {
  std::string nodes;
  for (int label : labels) nodes += (nodes.empty() ? "" : " ") + std::to_string(label);
  const std::string where = at >= 0 && (size_t)at < labels.size() ? "at node " + std::to_string(labels[at])
                                                                  : std::string("at its centre");
  return "The element on the nodes " + nodes + " would be inside out or flat:\nits Jacobian is not positive " + where +
         ".\nPick its nodes again, in the order the tip shows.";
}
