#include "zorK_NodeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>

const double zorK_NodeGeometry::SAME_COORDINATE = 1e-9;

namespace {
const double DEGREES = 180.0 / M_PI;

// Which labels are chosen, asked once per node of the part: a flat mask by label where the
// labels are dense enough, else a hash set. Either is linear in the labels and the nodes.
class Chosen {
public:
  Chosen(const std::vector<int>& labels, size_t nodes) {
    int top = 0;
    for (int label : labels) top = std::max(top, label);
    dense = (size_t)top <= 4 * (labels.size() + nodes) + 1024;
    if (dense) {
      mask.assign((size_t)top + 1, 0);
      for (int label : labels)
        if (label >= 0) mask[(size_t)label] = 1;
    } else {
      set.reserve(labels.size());
      set.insert(labels.begin(), labels.end());
    }
  }
  bool operator()(int label) const {
    if (dense) return label >= 0 && (size_t)label < mask.size() && mask[(size_t)label];
    return set.count(label) != 0;
  }

private:
  bool dense = true;
  std::vector<unsigned char> mask;
  std::unordered_set<int> set;
};

// A place in the system's own axes, from its origin (the global system has neither).
// Written out, not as loops: a compiler's loop here goes through memory it then reads back
// in halves, which costs the summary more than the arithmetic.
inline void along(const zorK_NodeGeometry::System& system, const double xyz[3], double d[3]) {
  if (system.kind == 0) {
    d[0] = xyz[0] - 0.0;
    d[1] = xyz[1] - 0.0;
    d[2] = xyz[2] - 0.0;
    return;
  }
  const double g0 = xyz[0] - system.origin[0], g1 = xyz[1] - system.origin[1], g2 = xyz[2] - system.origin[2];
  const double(&a)[3][3] = system.axes;
  d[0] = g0 * a[0][0] + g1 * a[0][1] + g2 * a[0][2];
  d[1] = g0 * a[1][0] + g1 * a[1][1] + g2 * a[1][2];
  d[2] = g0 * a[2][0] + g1 * a[2][1] + g2 * a[2][2];
}

inline double cosineOf(double z, double r) { return std::max(-1.0, std::min(1.0, z / r)); }

// An angle's stand-in that grows as atan2(y, x) does over (-180, 180], with the same cut:
// y / (|x| + |y|) on the right half, 2 - that on the left, -2 - that below the negative x
// axis. It costs a division where atan2 costs tens of them. Its rounding is a few units in
// the last place where a unit of the angle is worth at least half a unit of it.
inline double pseudoAngle(double y, double x) {
  double sum = std::fabs(x) + std::fabs(y);
  double p = sum > 0 ? y / sum : y;
  if (!std::signbit(x)) return p;
  return std::signbit(y) ? -2.0 - p : 2.0 - p;
}

bool same(double a, double b) {
  return std::fabs(a - b) <= zorK_NodeGeometry::SAME_COORDINATE * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}
}

bool zorK_NodeGeometry::axesOf(const double a[3], const double b[3], double axes[3][3]) {
  double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  if (!(la > 0) || !std::isfinite(la)) return false;
  double e1[3] = {a[0] / la, a[1] / la, a[2] / la};
  double e3[3] = {e1[1] * b[2] - e1[2] * b[1], e1[2] * b[0] - e1[0] * b[2], e1[0] * b[1] - e1[1] * b[0]};
  double l3 = std::sqrt(e3[0] * e3[0] + e3[1] * e3[1] + e3[2] * e3[2]);
  double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  if (!(lb > 0) || !std::isfinite(lb) || !(l3 > 1e-9 * lb)) return false;
  for (double& v : e3) v /= l3;
  double e2[3] = {e3[1] * e1[2] - e3[2] * e1[1], e3[2] * e1[0] - e3[0] * e1[2], e3[0] * e1[1] - e3[1] * e1[0]};
  for (int i = 0; i < 3; ++i) {
    axes[0][i] = e1[i];
    axes[1][i] = e2[i];
    axes[2][i] = e3[i];
  }
  return true;
}

zorK_NodeGeometry::System zorK_NodeGeometry::systemOf(const zorK_ModelDatabase::Csys& csys) {
  System s;
  s.kind = csys.kind;
  for (int i = 0; i < 3; ++i) s.origin[i] = csys.origin[i];
  double axes[3][3];
  if (axesOf(csys.axis1, csys.plane12, axes))
    for (int r = 0; r < 3; ++r)
      for (int i = 0; i < 3; ++i) s.axes[r][i] = axes[r][i];
  return s;
}

void zorK_NodeGeometry::toSystem(const System& system, const double xyz[3], double out[3]) {
  double d[3];
  along(system, xyz, d);
  switch (system.kind) {
    case 2:
      out[0] = std::sqrt(d[0] * d[0] + d[1] * d[1]);  // hypot's care for overflow costs a third of a summary
      out[1] = std::atan2(d[1], d[0]) * DEGREES;
      out[2] = d[2];
      break;
    case 3: {
      double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      out[0] = r;
      out[1] = r > 0 ? std::acos(cosineOf(d[2], r)) * DEGREES : 0.0;
      out[2] = std::atan2(d[1], d[0]) * DEGREES;
      break;
    }
    default:
      for (int i = 0; i < 3; ++i) out[i] = d[i];
  }
}

void zorK_NodeGeometry::fromSystem(const System& system, const double c[3], double xyz[3]) {
  double d[3];
  switch (system.kind) {
    case 2:
      d[0] = c[0] * std::cos(c[1] / DEGREES);
      d[1] = c[0] * std::sin(c[1] / DEGREES);
      d[2] = c[2];
      break;
    case 3:
      d[0] = c[0] * std::sin(c[1] / DEGREES) * std::cos(c[2] / DEGREES);
      d[1] = c[0] * std::sin(c[1] / DEGREES) * std::sin(c[2] / DEGREES);
      d[2] = c[0] * std::cos(c[1] / DEGREES);
      break;
    default:
      for (int i = 0; i < 3; ++i) d[i] = c[i];
  }
  if (system.kind == 0) {
    for (int i = 0; i < 3; ++i) xyz[i] = d[i];
    return;
  }
  for (int i = 0; i < 3; ++i)
    xyz[i] = system.origin[i] + d[0] * system.axes[0][i] + d[1] * system.axes[1][i] + d[2] * system.axes[2][i];
}

namespace {
// The summary's ranges in one flat pass over the nodes: for a coordinate that is a plain
// component its minimum and maximum as they come; for R the least and greatest square (the
// square root of either is the root's extreme, the root being monotonic and exact); for an
// angle a cheap stand-in that grows with it, keeping aside the nodes whose stand-in is
// within a margin of the least or greatest one so far, and at the end the angle itself,
// worked out as toSystem does, of those still within the margin. The margin is a thousand
// times the stand-ins' rounding, so no node whose angle could be an extreme is left out, and
// among equal extremes the first node in the part's order counts, as it does node by node.
// Places too large or not finite are left to the node-by-node summary (false).
const double ANGLE_MARGIN = 1e-12;

struct Range {
  double low = 0.0, high = 0.0;
  void start(double v) { low = high = v; }
  void take(double v) {
    low = std::min(low, v);  // v < low ? v : low: the first of equal ones stays
    high = std::max(high, v);
  }
};

// An angle's extremes through its stand-in. An angle is atan2(y, x) in degrees, or (byStand)
// the spherical theta, which is the arc cosine of the negated stand-in alone.
class AngleRange {
public:
  explicit AngleRange(bool byStand) : byStand(byStand) {}
  // Takes a node near the extremes of the stand-ins so far (least, greatest).
  void take(double stand, double y, double x, double least, double greatest) {
    if (stand <= least + ANGLE_MARGIN) keep(low, lowLimit, stand, y, x, least + ANGLE_MARGIN, true);
    if (stand >= greatest - ANGLE_MARGIN) keep(high, highLimit, stand, y, x, greatest - ANGLE_MARGIN, false);
  }
  Range finish(double least, double greatest) {
    stands.low = least;
    stands.high = greatest;
    Range r;
    bool any = false;
    for (const Entry& e : low)
      if (e.stand <= stands.low + ANGLE_MARGIN) {
        double v = value(e);
        if (!any || v < r.low) r.low = v;
        any = true;
      }
    any = false;
    for (const Entry& e : high)
      if (e.stand >= stands.high - ANGLE_MARGIN) {
        double v = value(e);
        if (!any || v > r.high) r.high = v;
        any = true;
      }
    return r;
  }

private:
  struct Entry {
    double stand, y, x;
  };
  // Keeps a node aside; the ones fallen out of the margin go when the list has doubled
  // since it was last thinned, so that thinning stays linear in the nodes.
  void keep(std::vector<Entry>& list, size_t& limit, double stand, double y, double x, double bound, bool isLow) {
    if (byStand && !list.empty() && std::memcmp(&list.back().stand, &stand, sizeof stand) == 0) return;
    list.push_back({stand, y, x});
    if (list.size() <= limit) return;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Entry& e) { return isLow ? e.stand > bound : e.stand < bound; }),
               list.end());
    limit = 2 * list.size() + 64;
  }
  double value(const Entry& e) {
    if (!byStand) return std::atan2(e.y, e.x) * DEGREES;
    if (!cached || std::memcmp(&cachedStand, &e.stand, sizeof e.stand) != 0) {
      cachedStand = e.stand;
      cachedValue = std::acos(-e.stand) * DEGREES;
      cached = true;
    }
    return cachedValue;
  }
  bool byStand;
  Range stands;
  std::vector<Entry> low, high;
  size_t lowLimit = 64, highLimit = 64;
  bool cached = false;
  double cachedStand = 0.0, cachedValue = 0.0;
};

// KIND: 1 for a plain system (global or cartesian), 2 cylindrical, 3 spherical. The ranges
// are single variables, not arrays, and start from the infinities (a place not finite is
// never summarized here), so that the loop keeps them in registers and tests nothing for
// the first node. The loop calls nothing: it notes the nodes near an angle's extreme in a
// block of their own, and they are handed to the angles' ranges once per block.
template <int KIND>
struct Place {
  double d[3], c[3];  // in the system's axes; the coordinates, an angle by its stand-in
  Place(const zorK_NodeGeometry::System& system, const double shift[3], const zorK_ModelDatabase::Node& n) {
    const double xyz[3] = {n.x + shift[0], n.y + shift[1], n.z + shift[2]};
    along(system, xyz, d);
    if (KIND == 1) {
      c[0] = d[0];
      c[1] = d[1];
      c[2] = d[2];
    } else if (KIND == 2) {
      c[0] = d[0] * d[0] + d[1] * d[1];
      c[1] = pseudoAngle(d[1], d[0]);
      c[2] = d[2];
    } else {
      c[0] = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      const double r = std::sqrt(c[0]);
      c[1] = r > 0 ? -cosineOf(d[2], r) : -1.0;  // theta grows as the cosine falls; 0 at the origin
      c[2] = pseudoAngle(d[1], d[0]);
    }
  }
};

template <int KIND, class Picked>
bool flatSummary(const zorK_ModelDatabase::Part& part, const Picked& picked, const zorK_NodeGeometry::System& placed,
                 const double shifted[3], zorK_NodeGeometry::Summary& s) {
  const zorK_NodeGeometry::System system = placed;  // a copy nothing in the loop can write to
  const double shift[3] = {shifted[0], shifted[1], shifted[2]};
  const double INF = HUGE_VAL;
  double low0 = INF, high0 = -INF, low1 = INF, high1 = -INF, low2 = INF, high2 = -INF;
  AngleRange theta(true), phi(false);  // phi: the cylindrical theta, the spherical phi
  const size_t BLOCK = 1024, count = part.nodes.size();
  unsigned near[BLOCK];
  uint64_t lastTheta = ~uint64_t(0);  // a NaN's bits, which no stand-in has
  int nodes = 0;
  bool fits = true;
  for (size_t start = 0; start < count; start += BLOCK) {
    const size_t end = std::min(count, start + BLOCK);
    size_t nearCount = 0;
    for (size_t i = start; i < end; ++i) {
      const zorK_ModelDatabase::Node& n = part.nodes[i];
      if (!picked(n.label)) continue;
      const Place<KIND> at(system, shift, n);
      fits &= (std::fabs(at.d[0]) < 1e300) & (std::fabs(at.d[1]) < 1e300) & (std::fabs(at.d[2]) < 1e300);
      low0 = std::min(low0, at.c[0]);  // c < low ? c : low: the first of equal ones stays
      high0 = std::max(high0, at.c[0]);
      low1 = std::min(low1, at.c[1]);
      high1 = std::max(high1, at.c[1]);
      low2 = std::min(low2, at.c[2]);
      high2 = std::max(high2, at.c[2]);
      bool isNear = false;
      if (KIND >= 2) isNear = (at.c[1] <= low1 + ANGLE_MARGIN) | (at.c[1] >= high1 - ANGLE_MARGIN);
      if (KIND == 3) {
        // theta follows from its stand-in alone: a node with the stand-in of the last one
        // noted for it adds nothing (all nodes of a flat mesh about the origin have one).
        uint64_t bits;
        std::memcpy(&bits, &at.c[1], sizeof bits);
        const bool thetaNear = isNear && bits != lastTheta;
        lastTheta = thetaNear ? bits : lastTheta;
        isNear = thetaNear | (at.c[2] <= low2 + ANGLE_MARGIN) | (at.c[2] >= high2 - ANGLE_MARGIN);
      }
      near[nearCount] = (unsigned)(i - start);
      nearCount += isNear;
      ++nodes;
    }
    for (size_t k = 0; k < nearCount; ++k) {
      const Place<KIND> at(system, shift, part.nodes[start + near[k]]);
      if (KIND == 2) phi.take(at.c[1], at.d[1], at.d[0], low1, high1);
      if (KIND == 3) {
        theta.take(at.c[1], 0.0, 0.0, low1, high1);
        phi.take(at.c[2], at.d[1], at.d[0], low2, high2);
      }
    }
  }
  if (!fits) return false;
  s.nodes = nodes;
  if (nodes == 0) return true;
  Range range[3];
  range[0] = {low0, high0};
  range[1] = {low1, high1};
  range[2] = {low2, high2};
  if (KIND > 1) range[0] = {std::sqrt(low0), std::sqrt(high0)};
  if (KIND == 2) range[1] = phi.finish(low1, high1);
  if (KIND == 3) {
    range[1] = theta.finish(low1, high1);
    range[2] = phi.finish(low2, high2);
  }
  for (int i = 0; i < 3; ++i) {
    s.minCoord[i] = range[i].low;
    s.maxCoord[i] = range[i].high;
  }
  return true;
}
}

zorK_NodeGeometry::Summary zorK_NodeGeometry::summarize(const zorK_ModelDatabase::Part& part,
                                                        const std::vector<int>& labels, const System& system,
                                                        const double shift[3]) {
  Summary s;
  s.coordinates = part.dimensions == 2 ? 2 : 3;
  const Chosen picked(labels, part.nodes.size());
  bool flat = system.kind == 2   ? flatSummary<2>(part, picked, system, shift, s)
              : system.kind == 3 ? flatSummary<3>(part, picked, system, shift, s)
                                 : flatSummary<1>(part, picked, system, shift, s);
  if (!flat) {
    s = Summary();
    s.coordinates = part.dimensions == 2 ? 2 : 3;
    for (const zorK_ModelDatabase::Node& n : part.nodes) {
      if (!picked(n.label)) continue;
      double xyz[3] = {n.x + shift[0], n.y + shift[1], n.z + shift[2]}, c[3];
      toSystem(system, xyz, c);
      for (int i = 0; i < 3; ++i) {
        if (s.nodes == 0 || c[i] < s.minCoord[i]) s.minCoord[i] = c[i];
        if (s.nodes == 0 || c[i] > s.maxCoord[i]) s.maxCoord[i] = c[i];
      }
      ++s.nodes;
    }
  }
  for (int i = 0; i < s.coordinates; ++i)
    if (!same(s.minCoord[i], s.maxCoord[i])) s.variesMask |= 4 >> i;
  return s;
}

namespace {
// The coordinates in the system of node n once the move is made (keep: the kept ones, bit 2
// the first).
void movedCoordinates(const zorK_NodeGeometry::System& system, const zorK_ModelDatabase::Node& n, const double shift[3],
                      const zorK_NodeGeometry::Move& m, int keep, double c[3]) {
  const double xyz[3] = {n.x + shift[0], n.y + shift[1], n.z + shift[2]};
  zorK_NodeGeometry::toSystem(system, xyz, c);
  for (int i = 0; i < 3; ++i) {
    if (keep & (4 >> i)) continue;
    c[i] = m.offsets ? c[i] + m.values[i] : m.values[i];
  }
}

int keptMask(const zorK_ModelDatabase::Part& part, const zorK_NodeGeometry::Move& m) {
  return m.keepMask | (part.dimensions == 2 ? 1 : 0);
}
}

bool zorK_NodeGeometry::firstBeyondLimit(const zorK_ModelDatabase::Part& part, const std::vector<int>& labels,
                                         const System& system, const double shift[3], const Move& m, int& label) {
  const int keep = keptMask(part, m);
  const Chosen picked(labels, part.nodes.size());
  for (const zorK_ModelDatabase::Node& n : part.nodes) {
    if (!picked(n.label)) continue;
    double c[3];
    movedCoordinates(system, n, shift, m, keep, c);
    for (int i = 0; i < 3; ++i) {
      if ((keep & (4 >> i)) || zorK_ModelDatabase::validCoordinate(c[i])) continue;
      label = n.label;
      return true;
    }
  }
  return false;
}

std::vector<std::size_t> zorK_NodeGeometry::indicesOf(const zorK_ModelDatabase::Part& part,
                                                       const std::vector<int>& labels) {
  std::vector<std::size_t> at;
  if (labels.empty()) return at;
  const Chosen picked(labels, part.nodes.size());
  for (size_t i = 0; i < part.nodes.size(); ++i)
    if (picked(part.nodes[i].label)) at.push_back(i);
  return at;
}

void zorK_NodeGeometry::moveAt(zorK_ModelDatabase::Part& part, const std::vector<std::size_t>& at, const System& system,
                             const double shift[3], const Move& m) {
  const int keep = keptMask(part, m);
  for (size_t i : at) {
    zorK_ModelDatabase::Node& n = part.nodes[i];
    double c[3], xyz[3];
    movedCoordinates(system, n, shift, m, keep, c);
    fromSystem(system, c, xyz);
    n.x = xyz[0] - shift[0];
    n.y = xyz[1] - shift[1];
    if (part.dimensions != 2) n.z = xyz[2] - shift[2];
  }
}
