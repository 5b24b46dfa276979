#include "zorK_LayerGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {
// The unit cube and the unit right prism (a right triangle of legs 1, height 1) in their
// numbering order, each point then moved by warp.
std::vector<double> cube(const std::function<void(int, double*)>& warp = nullptr) {
  std::vector<double> x = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
  if (warp)
    for (int i = 0; i < 8; ++i) warp(i, &x[3 * static_cast<size_t>(i)]);
  return x;
}
std::vector<double> prism(const std::function<void(int, double*)>& warp = nullptr) {
  std::vector<double> x = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1};
  if (warp)
    for (int i = 0; i < 6; ++i) warp(i, &x[3 * static_cast<size_t>(i)]);
  return x;
}

TEST(LayerGeometry, VolumesAndCornerJacobiansOfTheShapesTheLayersMake) {
  struct Case {
    const char* what;
    std::vector<double> corners;
    double volume;
    double smallest;  // the smallest corner Jacobian, or NAN to check its sign only
    int sign;         // of the smallest corner Jacobian
  };
  const Case cases[] = {
      {"unit cube", cube(), 1, 1, 1},
      {"box 2 x 3 x 0.5", cube([](int, double* p) { p[0] *= 2, p[1] *= 3, p[2] *= 0.5; }), 3, 3, 1},
      {"sheared cube", cube([](int, double* p) { p[0] += 0.7 * p[2]; }), 1, 1, 1},
      {"far face tilted", cube([](int i, double* p) { if (i >= 4) p[2] += 0.5 * p[0]; }), 1.25, 1, 1},  // heights 1 to 1.5
      {"far face below the near one", cube([](int, double* p) { p[2] = -p[2]; }), -1, -1, -1},
      {"one far corner pushed through", cube([](int i, double* p) { if (i == 6) p[2] = -0.2; }), 1 - 1.2 / 4, NAN, -1},
      {"near face numbered the other way", cube([](int, double* p) { std::swap(p[0], p[1]); }), -1, -1, -1},
      {"flat", cube([](int, double* p) { p[2] = 0; }), 0, 0, 0},
      {"unit prism", prism(), 0.5, 0.5, 1},
      {"prism, far face tilted", prism([](int i, double* p) { if (i >= 3) p[2] += p[0] + p[1]; }), 0.5 + 1.0 / 3, 0.5, 1},
      {"prism upside down", prism([](int, double* p) { p[2] = -p[2]; }), -0.5, -0.5, -1},
      {"prism, one far corner pushed through", prism([](int i, double* p) { if (i == 4) p[2] = -0.5; }), 0.5 - 1.5 / 6, NAN, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.corners.size() / 3);
    EXPECT_NEAR(zorK_LayerGeometry::volume(c.corners.data(), n), c.volume, 1e-12);
    const double j = zorK_LayerGeometry::smallestCornerJacobian(c.corners.data(), n);
    if (!std::isnan(c.smallest)) {
      EXPECT_NEAR(j, c.smallest, 1e-12);
    }
    EXPECT_EQ((j > 1e-12) - (j < -1e-12), c.sign) << j;
  }
}

// The unit cube's far face turned by degrees about the cube's axis (the near face stays).
std::vector<double> twisted(double degrees) {
  const double a = degrees * std::acos(-1.0) / 180;
  return cube([a](int i, double* p) {
    if (i < 4) return;
    const double x = p[0] - 0.5, y = p[1] - 0.5;
    p[0] = 0.5 + x * std::cos(a) - y * std::sin(a);
    p[1] = 0.5 + x * std::sin(a) + y * std::cos(a);
  });
}

// The Jacobian inside, not only at the corners: every case below but the first few has
// positive corner Jacobians, and which of them turn inside out within is what decides.
TEST(LayerGeometry, TheJacobianMustBePositiveInsideTheElementNotOnlyAtItsCorners) {
  struct Case {
    const char* what;
    std::vector<double> corners;
    bool positive;
  };
  const Case cases[] = {
      {"far face below the near one", cube([](int, double* p) { p[2] = -p[2]; }), false},
      {"one far corner pushed through", cube([](int i, double* p) { if (i == 6) p[2] = -0.2; }), false},
      {"flat", cube([](int, double* p) { p[2] = 0; }), false},
      {"prism upside down", prism([](int, double* p) { p[2] = -p[2]; }), false},
      {"unit cube", cube(), true},
      {"sheared cube", cube([](int, double* p) { p[0] += 0.7 * p[2]; }), true},
      {"far face tilted", cube([](int i, double* p) { if (i >= 4) p[2] += 0.5 * p[0]; }), true},
      // Twisted: the Jacobian is least on the axis, 4 sin^2((180 - a) / 2) at the middle for a
      // square of side 2; its Bernstein coefficients do not all show it positive at 150.
      {"far face twisted by 90 degrees", twisted(90), true},
      {"far face twisted by 150 degrees", twisted(150), true},
      {"far face twisted by 180 degrees: the middle section is a point", twisted(180), false},
      {"far face turned through a point above the middle", cube([](int i, double* p) {
         if (i >= 4) p[0] = 0.5 - 0.2 * (p[0] - 0.5), p[1] = 0.5 - 0.2 * (p[1] - 0.5), p[2] = 1.2;
       }),
       false},
      // Corner Jacobians all above 0.07; inside it goes down to about -0.5.
      {"a hexahedron folded inside", {-0.2, 1.8, 0.2, 0.9, 0.2, -0.6, 1.6, 1.2, -0.6, 0.3, 1.2, 0.4,  //
                                      0.2, 0.3, 0.8, 0.2, 0.0, 1.0, 0.9, 0.3, 1.8, -0.4, 1.4, -0.6},
       false},
      {"unit prism", prism(), true},
      {"prism, far face tilted", prism([](int i, double* p) { if (i >= 3) p[2] += p[0] + p[1]; }), true},
      // Corner Jacobians all above 0.17; inside it goes down to about -0.14.
      {"a wedge folded inside", {-0.2, 0.6, -0.3, 1.4, 1.1, -1.3, -0.2, 1.3, 0.0, -0.3, 1.1, 1.0, 0.2, 0.4, 0.1, 0.6, 0.7, 1.1},
       false},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.corners.size() / 3);
    if (i >= 4) {
      EXPECT_GT(zorK_LayerGeometry::smallestCornerJacobian(c.corners.data(), n), 0) << "the corners do not tell";
    }
    EXPECT_EQ(zorK_LayerGeometry::positiveInside(c.corners.data(), n), c.positive);
  }
}

TEST(LayerGeometry, EverySectionFacesTheWayOfTheBase) {
  const double up[3] = {0, 0, 1}, down[3] = {0, 0, -1}, across[3] = {1, 0, 0};
  struct Case {
    const char* what;
    std::vector<double> corners;
    const double* direction;
    bool faces;
  };
  const Case cases[] = {
      {"unit cube, up", cube(), up, true},
      {"unit cube, down", cube(), down, false},
      {"unit cube, across", cube(), across, false},
      {"far face tilted by 60 degrees", cube([](int i, double* p) { if (i >= 4) p[2] += std::sqrt(3.0) * p[0]; }), up, true},
      // Mirrored: its numbering turns the other way round seen from above.
      {"far face mirrored", cube([](int i, double* p) { if (i >= 4) p[0] = 1 - p[0]; }), up, false},
      {"far face twisted by 150 degrees", twisted(150), up, true},
      {"unit prism", prism(), up, true},
      {"prism, far face mirrored", prism([](int i, double* p) { if (i >= 3) std::swap(p[0], p[1]); }), up, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(zorK_LayerGeometry::sectionsFace(c.corners.data(), static_cast<int>(c.corners.size() / 3), c.direction),
              c.faces);
  }
}

TEST(LayerGeometry, AQuadraticIsPositiveOnTheIntervalByItsBernsteinCoefficients) {
  const struct {
    double b0, b1, b2;
    bool positive;
  } rows[] = {
      {1, 1, 1, true},   {1, -0.9, 1, true},  {1, -1, 1, false},   {1, -1.1, 1, false}, {4, -1.9, 1, true},
      {4, -2.1, 1, false}, {0, 1, 1, false},  {1, 1, 0, false},    {-1, 5, 1, false},  {1e-300, 0, 1e-300, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.b0) + " " + std::to_string(r.b1) + " " + std::to_string(r.b2));
    EXPECT_EQ(zorK_LayerGeometry::quadraticPositive(r.b0, r.b1, r.b2), r.positive);
  }
}
}  // namespace
