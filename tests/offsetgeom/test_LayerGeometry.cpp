/*
 * Checks the volume and the smallest corner Jacobian of eight-corner and six-corner solids against
 * values worked out by hand. A table of warped cubes and prisms feeds one loop, which passes the
 * flat coordinate array and its corner count to both functions. Shapes pushed partly through
 * themselves are included because their volume stays positive while a corner is already inverted.
 */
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
  // A cube's far corner carries a quarter of the unit base: dropping it from 1 to -0.2 gives 1 -
  // 1.2 / 4 = 0.7. A prism's carries a third of 0.5: from 1 to -0.5 gives 0.5 - 1.5 / 6 = 0.25.
  // The prism's corner value is half the triple product of its edges, hence 0.5 for the unit
  // prism.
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
    // The two comparisons give 1, 0 or -1, and the band of 1e-12 lets the flat cube count as zero
    // despite rounding.
    EXPECT_EQ((j > 1e-12) - (j < -1e-12), c.sign) << j;
  }
}
}  // namespace
