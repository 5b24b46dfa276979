/*
 * Compares two doubles by absolute difference; NaN equals nothing, not even itself.
 */
#include "values/gsl_RealEqual.h"

#include <cmath>

bool gsl_RealEqual(double a, double b, double tolerance) {
  if (std::isnan(a) || std::isnan(b)) return false;
  // Subtracting equal infinities would give NaN and fail the test below.
  if (a == b) return true;  // also equal infinities
  return std::fabs(a - b) <= std::fabs(tolerance);
}
