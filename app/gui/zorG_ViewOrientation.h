#ifndef ZORG_VIEWORIENTATION_H
#define ZORG_VIEWORIENTATION_H

#include <fx.h>
#include <fx3d.h>

#include <string>

// Where the 3D view looks from, as a person names it. The model's z axis is up: the eye looks
// from azimuth AZ (degrees about z, 0 from the front, that is from -y, 90 from the right, +x)
// and elevation EL (degrees above the x-y plane, 90 from above), and the picture may be turned
// by ROLL degrees about the line of sight (counterclockwise). The seven standard views:
//
//   front  0 0     the x axis to the right, z up
//   back   180 0   x to the left, z up
//   right  90 0    y to the right, z up
//   left   -90 0   y to the left, z up
//   top    0 90    x to the right, y up (a planar mesh in x-y seen as it is drawn)
//   bottom 0 -90   x to the right, y down
//   iso    45 35.26439  from the front, the right and above at once (the diagonal (1, -1, 1))
//
// The orientation maps the model into the eye's frame the way FOX's viewer takes it
// (FXGLViewer::setOrientation).
class zorG_ViewOrientation {
public:
  enum Standard { ISO, TOP, BOTTOM, FRONT, BACK, LEFT, RIGHT, STANDARD_COUNT };
  struct Angles {
    double azimuth, elevation, roll;
  };

  // "iso", "top", ...; the name of a standard view, false for any other word.
  static const char* nameOf(Standard view);
  static bool named(const std::string& name, Standard& view);
  static Angles anglesOf(Standard view);

  // The viewer's rotation for these angles, and the angles of a rotation: azimuth in
  // (-180, 180], elevation in [-90, 90], roll in (-180, 180]; looking straight down or up the
  // azimuth is 0 and the roll takes the turn.
  static FXQuatf rotationOf(const Angles& angles);
  static Angles anglesOf(const FXQuatf& rotation);

  // The view a mesh in this box opens in: a flat one seen square on (top for a mesh in an
  // x-y plane, front in x-z, right in y-z), any other from iso, which shows its depth.
  static Standard defaultFor(const FXRangef& box);
};

#endif
