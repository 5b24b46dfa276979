#include "zorK_LayerGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
double det(const double a[3], const double b[3], const double c[3]) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// The Jacobian of the map at reference point (r, s, t): hexahedron on [-1, 1]^3, wedge on the
// triangle r, s >= 0, r + s <= 1 times t in [-1, 1].
double hexJacobian(const double* x, double r, double s, double t) {
  static const double R[8] = {-1, 1, 1, -1, -1, 1, 1, -1};
  static const double S[8] = {-1, -1, 1, 1, -1, -1, 1, 1};
  static const double T[8] = {-1, -1, -1, -1, 1, 1, 1, 1};
  double dr[3] = {0, 0, 0}, ds[3] = {0, 0, 0}, dt[3] = {0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    const double nr = R[i] * (1 + S[i] * s) * (1 + T[i] * t) / 8;
    const double ns = S[i] * (1 + R[i] * r) * (1 + T[i] * t) / 8;
    const double nt = T[i] * (1 + R[i] * r) * (1 + S[i] * s) / 8;
    for (int j = 0; j < 3; ++j) {
      dr[j] += nr * x[3 * i + j];
      ds[j] += ns * x[3 * i + j];
      dt[j] += nt * x[3 * i + j];
    }
  }
  return det(dr, ds, dt);
}

double wedgeJacobian(const double* x, double r, double s, double t) {
  const double n[3] = {1 - r - s, r, s};
  const double nr[3] = {-1, 1, 0};
  const double ns[3] = {-1, 0, 1};
  double dr[3] = {0, 0, 0}, ds[3] = {0, 0, 0}, dt[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double near = x[3 * i + j], far = x[3 * (i + 3) + j];
      const double mid = ((1 - t) * near + (1 + t) * far) / 2;
      dr[j] += nr[i] * mid;
      ds[j] += ns[i] * mid;
      dt[j] += n[i] * (far - near) / 2;
    }
  }
  return det(dr, ds, dt);
}
}  // namespace

double zorK_LayerGeometry::volume(const double* xyz, int corners) {
  // Two Gauss points per direction (and the three-point rule on the triangle) integrate these
  // Jacobians exactly: they are at most quadratic in each reference coordinate.
  const double g = 1 / std::sqrt(3.0);
  double v = 0;
  if (corners == 8) {
    for (double r : {-g, g})
      for (double s : {-g, g})
        for (double t : {-g, g}) v += hexJacobian(xyz, r, s, t);
    return v;
  }
  const double tri[3][2] = {{1.0 / 6, 1.0 / 6}, {2.0 / 3, 1.0 / 6}, {1.0 / 6, 2.0 / 3}};
  for (const auto& p : tri)
    for (double t : {-g, g}) v += wedgeJacobian(xyz, p[0], p[1], t) / 6;
  return v;
}

double zorK_LayerGeometry::smallestCornerJacobian(const double* xyz, int corners) {
  // At a corner the map's derivatives are half the edges to its neighbours in the face and
  // across the layer: the Jacobian is the determinant of those edges (a half of it for the
  // wedge, whose reference triangle has half the area).
  const int k = corners / 2;
  const double scale = corners == 8 ? 1.0 : 0.5;
  double least = 0;
  for (int c = 0; c < corners; ++c) {
    const bool far = c >= k;
    const int i = c % k, base = far ? k : 0;
    const double* x = xyz + 3 * c;
    const double* next = xyz + 3 * (base + (i + 1) % k);
    const double* prev = xyz + 3 * (base + (i + k - 1) % k);
    const double* near = xyz + 3 * i;
    const double* up = xyz + 3 * (i + k);
    const double a[3] = {next[0] - x[0], next[1] - x[1], next[2] - x[2]};
    const double b[3] = {prev[0] - x[0], prev[1] - x[1], prev[2] - x[2]};
    const double u[3] = {up[0] - near[0], up[1] - near[1], up[2] - near[2]};
    const double j = scale * det(a, b, u);
    least = c == 0 ? j : std::min(least, j);
  }
  return least;
}
