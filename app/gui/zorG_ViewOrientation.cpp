#include "zorG_ViewOrientation.h"

#include <algorithm>
#include <cmath>

namespace {
const double DEGREE = 3.14159265358979323846 / 180.0;

struct Row {
  zorG_ViewOrientation::Standard view;
  const char* name;
  double azimuth, elevation;
};

// The elevation of the diagonal (1, -1, 1): atan(1 / sqrt(2)).
const double ISO_ELEVATION = 35.264389682754654;

const Row ROWS[] = {
    {zorG_ViewOrientation::ISO, "iso", 45, ISO_ELEVATION}, {zorG_ViewOrientation::TOP, "top", 0, 90},
    {zorG_ViewOrientation::BOTTOM, "bottom", 0, -90},      {zorG_ViewOrientation::FRONT, "front", 0, 0},
    {zorG_ViewOrientation::BACK, "back", 180, 0},          {zorG_ViewOrientation::LEFT, "left", -90, 0},
    {zorG_ViewOrientation::RIGHT, "right", 90, 0},
};

// Into (-180, 180].
double wrapped(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d <= -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}

// The eye's axes in the model for an azimuth and elevation without roll: to the right, up on
// the screen, and towards the eye.
void axesOf(double az, double el, FXVec3f& right, FXVec3f& up, FXVec3f& toEye) {
  const double sa = std::sin(az * DEGREE), ca = std::cos(az * DEGREE);
  const double se = std::sin(el * DEGREE), ce = std::cos(el * DEGREE);
  toEye = FXVec3f((FXfloat)(ce * sa), (FXfloat)(-ce * ca), (FXfloat)se);
  up = FXVec3f((FXfloat)(-se * sa), (FXfloat)(se * ca), (FXfloat)ce);
  right = up ^ toEye;
}
}

const char* zorG_ViewOrientation::nameOf(Standard view) {
  for (const Row& r : ROWS)
    if (r.view == view) return r.name;
  return "";
}

bool zorG_ViewOrientation::named(const std::string& name, Standard& view) {
  for (const Row& r : ROWS)
    if (name == r.name) {
      view = r.view;
      return true;
    }
  return false;
}

zorG_ViewOrientation::Angles zorG_ViewOrientation::anglesOf(Standard view) {
  for (const Row& r : ROWS)
    if (r.view == view) return {r.azimuth, r.elevation, 0.0};
  return {0.0, 0.0, 0.0};
}

FXQuatf zorG_ViewOrientation::rotationOf(const Angles& a) {
  FXVec3f right, up, toEye;
  axesOf(a.azimuth, a.elevation, right, up, toEye);
  const FXfloat c = (FXfloat)std::cos(a.roll * DEGREE), s = (FXfloat)std::sin(a.roll * DEGREE);
  // Rolled counterclockwise on the screen: the picture turns, the eye's axes turn the other way.
  const FXVec3f r = right * c - up * s, u = right * s + up * c;
  // setAxes takes the eye's axes in the model; the viewer wants the map from the model into
  // the eye, its inverse.
  FXQuatf q;
  q.setAxes(normalize(r), normalize(u), normalize(toEye));
  return q.conj();
}

zorG_ViewOrientation::Angles zorG_ViewOrientation::anglesOf(const FXQuatf& rotation) {
  FXVec3f r, u, toEye;
  FXQuatf(rotation).conj().getAxes(r, u, toEye);
  const double z = std::max(-1.0, std::min(1.0, (double)toEye.z));
  Angles a;
  a.elevation = std::asin(z) / DEGREE;
  const double horizontal = std::sqrt((double)toEye.x * toEye.x + (double)toEye.y * toEye.y);
  a.azimuth = horizontal > 1e-6 ? std::atan2((double)toEye.x, -(double)toEye.y) / DEGREE : 0.0;
  if (horizontal <= 1e-6) a.elevation = z > 0 ? 90.0 : -90.0;
  FXVec3f right0, up0, toEye0;
  axesOf(a.azimuth, a.elevation, right0, up0, toEye0);
  // u = right0 sin(roll) + up0 cos(roll)
  a.roll = std::atan2((double)(u * right0), (double)(u * up0)) / DEGREE;
  a.azimuth = wrapped(a.azimuth);
  a.roll = wrapped(a.roll);
  return a;
}

zorG_ViewOrientation::Standard zorG_ViewOrientation::defaultFor(const FXRangef& box) {
  const double dx = box.upper.x - box.lower.x, dy = box.upper.y - box.lower.y, dz = box.upper.z - box.lower.z;
  const double longest = std::max(dx, std::max(dy, dz));
  const double flat = longest * 1e-6;
  if (!(longest > 0) || dz <= flat) return TOP;
  if (dy <= flat) return FRONT;
  if (dx <= flat) return RIGHT;
  return ISO;
}
