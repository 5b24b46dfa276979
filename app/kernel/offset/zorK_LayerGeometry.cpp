#include "zorK_LayerGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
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
  return zorK_LayerGeometry::det(dr, ds, dt);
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
  return zorK_LayerGeometry::det(dr, ds, dt);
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

bool zorK_LayerGeometry::quadraticPositive(double b0, double b1, double b2) {
  // With t / (1 - t) = u >= 0 the quadratic is (1 - t)^2 (b0 + 2 b1 u + b2 u^2): positive for
  // every u >= 0 when b1 >= 0, else when its discriminant is negative.
  if (!(b0 > 0) || !(b2 > 0)) return false;
  return b1 >= 0 || b1 * b1 < b0 * b2;
}

namespace {
// The hexahedron's Jacobian on a box of its reference cube [0, 1]^3, by its Bernstein
// coefficients of degree two in each direction: at [9 a + 3 b + c] for degree a in r, b in s,
// c in t.
typedef std::array<double, 27> Coefficients;

int at(int a, int b, int c) { return 9 * a + 3 * b + c; }

// The step between neighbouring coefficients along each direction, and the first coefficient
// of each of the nine lines along it.
const size_t STRIDE[3] = {9, 3, 1};
const size_t LINE_START[3][9] = {{0, 1, 2, 3, 4, 5, 6, 7, 8},
                                 {0, 1, 2, 9, 10, 11, 18, 19, 20},
                                 {0, 3, 6, 9, 12, 15, 18, 21, 24}};

// Turns the values at the points 0, 1/2 and 1 of each line along axis into Bernstein
// coefficients: the middle one is 2 f(1/2) - (f(0) + f(1)) / 2.
void toBernstein(Coefficients& v, int axis) {
  const size_t st = STRIDE[axis];
  for (size_t k : LINE_START[axis]) v[k + st] = 2 * v[k + st] - (v[k] + v[k + 2 * st]) / 2;
}

// The coefficients of the two halves of the box cut across axis at its middle (de Casteljau).
void split(const Coefficients& v, int axis, Coefficients& low, Coefficients& high) {
  const size_t st = STRIDE[axis];
  for (size_t k0 : LINE_START[axis]) {
    const size_t k1 = k0 + st, k2 = k0 + 2 * st;
    const double b0 = v[k0], b1 = v[k1], b2 = v[k2];
    const double mid = (b0 + 2 * b1 + b2) / 4;
    low[k0] = b0;
    low[k1] = (b0 + b1) / 2;
    low[k2] = mid;
    high[k0] = mid;
    high[k1] = (b1 + b2) / 2;
    high[k2] = b2;
  }
}

void sub(const double* a, const double* b, double* out) {
  for (int j = 0; j < 3; ++j) out[j] = a[j] - b[j];
}

bool hexPositiveInside(const double* x) {
  // Corner (i, j, k) of the reference cube (r, s, t in {0, 1}) is the element's corner q + 4 k,
  // q = 0, 1, 2, 3 going round the near face from (0, 0).
  static const int Q[2][2] = {{0, 3}, {1, 2}};  // Q[i][j]
  auto corner = [&](int i, int j, int k) { return x + 3 * (Q[i][j] + 4 * k); };
  // The edges along each direction, by the indices of the other two.
  double er[2][2][3], es[2][2][3], et[2][2][3];
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b) {
      sub(corner(1, a, b), corner(0, a, b), er[a][b]);  // er[j][k]
      sub(corner(a, 1, b), corner(a, 0, b), es[a][b]);  // es[i][k]
      sub(corner(a, b, 1), corner(a, b, 0), et[a][b]);  // et[i][j]
    }
  // Each derivative is bilinear in the other two coordinates: at 0, 1/2 and 1 of each, the
  // edges themselves at the ends, their means between.
  auto interpolate = [](const double e[2][2][3], double out[3][3][3]) {
    for (int p = 0; p < 3; p += 2)
      for (int q = 0; q < 3; q += 2)
        for (int j = 0; j < 3; ++j) out[p][q][j] = e[p / 2][q / 2][j];
    for (int j = 0; j < 3; ++j) {
      for (int p = 0; p < 3; p += 2) out[p][1][j] = (out[p][0][j] + out[p][2][j]) / 2;
      for (int q = 0; q < 3; ++q) out[1][q][j] = (out[0][q][j] + out[2][q][j]) / 2;
    }
  };
  double dr[3][3][3], ds[3][3][3], dt[3][3][3];
  interpolate(er, dr);  // dr[p][q] at s = p / 2, t = q / 2
  interpolate(es, ds);  // ds[p][q] at r = p / 2, t = q / 2
  interpolate(et, dt);  // dt[p][q] at r = p / 2, s = q / 2
  Coefficients v;
  size_t n = 0;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      for (int c = 0; c < 3; ++c) {
        const double* u = ds[a][c];
        const double* w = dt[a][b];
        const double* d = dr[b][c];
        v[n++] = d[0] * (u[1] * w[2] - u[2] * w[1]) + d[1] * (u[2] * w[0] - u[0] * w[2]) + d[2] * (u[0] * w[1] - u[1] * w[0]);
      }
  for (int axis = 0; axis < 3; ++axis) toBernstein(v, axis);
  // Most elements: every coefficient positive.
  double least = v[0];
  for (size_t i = 1; i < v.size(); ++i) least = std::min(least, v[i]);
  if (least > 0) return true;

  std::vector<Coefficients> open{v};
  int pieces = 1;
  while (!open.empty()) {
    const Coefficients box = open.back();
    open.pop_back();
    size_t least = 0;
    for (size_t i = 1; i < box.size(); ++i)
      if (box[i] < box[least]) least = i;
    if (box[least] > 0) continue;  // positive on this box
    for (int a = 0; a < 3; a += 2)
      for (int b = 0; b < 3; b += 2)
        for (int c = 0; c < 3; c += 2)
          if (!(box[static_cast<size_t>(at(a, b, c))] > 0)) return false;  // the value at a corner
    if (pieces + 1 > zorK_LayerGeometry::MAX_PIECES) return false;
    // Cut across a direction in which the least coefficient is an inner one.
    const int abc[3] = {static_cast<int>(least) / 9, static_cast<int>(least) / 3 % 3, static_cast<int>(least) % 3};
    int axis = 2;
    for (int d = 2; d >= 0; --d)
      if (abc[d] == 1) axis = d;
    Coefficients low, high;
    split(box, axis, low, high);
    open.push_back(low);
    open.push_back(high);
    ++pieces;
  }
  return true;
}

bool wedgePositiveInside(const double* x) {
  // Across the triangle the derivatives along it do not change and the one across the layer
  // is linear: at each height the Jacobian is least at a corner, where it is a quadratic in
  // the height with these Bernstein coefficients.
  double a0[3], b0[3], a1[3], b1[3];
  sub(x + 3, x, a0);
  sub(x + 6, x, b0);
  sub(x + 12, x + 9, a1);
  sub(x + 15, x + 9, b1);
  for (int i = 0; i < 3; ++i) {
    double d[3];
    sub(x + 3 * (i + 3), x + 3 * i, d);
    const double near = zorK_LayerGeometry::det(a0, b0, d), far = zorK_LayerGeometry::det(a1, b1, d);
    const double mixed = (zorK_LayerGeometry::det(a0, b1, d) + zorK_LayerGeometry::det(a1, b0, d)) / 2;
    if (!zorK_LayerGeometry::quadraticPositive(near, mixed, far)) return false;
  }
  return true;
}

// Twice the area vector of the section at t of the element's near (c) and far (c + k) faces.
void sectionArea(const double* x, int k, double t, double n[3]) {
  double p[4][3];
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < 3; ++j) p[i][j] = (1 - t) * x[3 * i + j] + t * x[3 * (i + k) + j];
  const double* d = k == 4 ? p[3] : p[0];
  double u[3], w[3];
  sub(p[2], p[0], u);
  sub(d, p[1], w);
  n[0] = u[1] * w[2] - u[2] * w[1];
  n[1] = u[2] * w[0] - u[0] * w[2];
  n[2] = u[0] * w[1] - u[1] * w[0];
}
}  // namespace

bool zorK_LayerGeometry::positiveInside(const double* xyz, int corners) {
  if (corners == 8) return hexPositiveInside(xyz);
  if (corners == 6) return wedgePositiveInside(xyz);
  return false;
}

bool zorK_LayerGeometry::sectionsFace(const double* xyz, int corners, const double direction[3]) {
  if (corners != 6 && corners != 8) return false;
  const int k = corners / 2;
  double f[3];
  for (int i = 0; i < 3; ++i) {
    double n[3];
    sectionArea(xyz, k, i / 2.0, n);
    f[i] = n[0] * direction[0] + n[1] * direction[1] + n[2] * direction[2];
  }
  return quadraticPositive(f[0], 2 * f[1] - (f[0] + f[2]) / 2, f[2]);
}
