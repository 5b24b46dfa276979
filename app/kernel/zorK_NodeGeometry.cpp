#include "zorK_NodeGeometry.h"

#include <algorithm>
#include <cmath>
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

zorK_NodeGeometry::System zorK_NodeGeometry::systemOf(const zorK_SampleModel::Csys& csys) {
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
  double g[3], d[3];
  for (int i = 0; i < 3; ++i) g[i] = xyz[i] - (system.kind == 0 ? 0.0 : system.origin[i]);
  if (system.kind == 0) {
    for (int i = 0; i < 3; ++i) d[i] = g[i];
  } else {
    for (int r = 0; r < 3; ++r) d[r] = g[0] * system.axes[r][0] + g[1] * system.axes[r][1] + g[2] * system.axes[r][2];
  }
  switch (system.kind) {
    case 2:
      out[0] = std::sqrt(d[0] * d[0] + d[1] * d[1]);  // hypot's care for overflow costs a third of a summary
      out[1] = std::atan2(d[1], d[0]) * DEGREES;
      out[2] = d[2];
      break;
    case 3: {
      double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      out[0] = r;
      out[1] = r > 0 ? std::acos(std::max(-1.0, std::min(1.0, d[2] / r))) * DEGREES : 0.0;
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

zorK_NodeGeometry::Summary zorK_NodeGeometry::summarize(const zorK_SampleModel::Part& part,
                                                        const std::vector<int>& labels, const System& system,
                                                        const double shift[3]) {
  Summary s;
  s.coordinates = part.dimensions == 2 ? 2 : 3;
  const Chosen picked(labels, part.nodes.size());
  for (const zorK_SampleModel::Node& n : part.nodes) {
    if (!picked(n.label)) continue;
    double xyz[3] = {n.x + shift[0], n.y + shift[1], n.z + shift[2]}, c[3];
    toSystem(system, xyz, c);
    for (int i = 0; i < 3; ++i) {
      if (s.nodes == 0 || c[i] < s.minCoord[i]) s.minCoord[i] = c[i];
      if (s.nodes == 0 || c[i] > s.maxCoord[i]) s.maxCoord[i] = c[i];
    }
    ++s.nodes;
  }
  for (int i = 0; i < s.coordinates; ++i)
    if (!same(s.minCoord[i], s.maxCoord[i])) s.variesMask |= 4 >> i;
  return s;
}

std::vector<int> zorK_NodeGeometry::move(zorK_SampleModel::Part& part, const std::vector<int>& labels,
                                         const System& system, const double shift[3], const Move& m) {
  std::vector<int> moved;
  int keep = m.keepMask | (part.dimensions == 2 ? 1 : 0);
  const Chosen picked(labels, part.nodes.size());
  for (zorK_SampleModel::Node& n : part.nodes) {
    if (!picked(n.label)) continue;
    double xyz[3] = {n.x + shift[0], n.y + shift[1], n.z + shift[2]}, c[3];
    toSystem(system, xyz, c);
    for (int i = 0; i < 3; ++i) {
      if (keep & (4 >> i)) continue;
      c[i] = m.offsets ? c[i] + m.values[i] : m.values[i];
    }
    fromSystem(system, c, xyz);
    n.x = xyz[0] - shift[0];
    n.y = xyz[1] - shift[1];
    if (part.dimensions != 2) n.z = xyz[2] - shift[2];
    moved.push_back(n.label);
  }
  return moved;
}
