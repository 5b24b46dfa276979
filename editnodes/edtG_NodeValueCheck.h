#ifndef EDTG_NODEVALUECHECK_H
#define EDTG_NODEVALUECHECK_H

#include "values/atr_String.h"

// Whether a value typed for one coordinate row of the Edit Nodes dialog may be sent.
//
// Every value must lie in the range -VALUE_LIMIT to VALUE_LIMIT (both ends allowed). An
// offset strictly inside the offset window is first added to the extreme coordinate it
// would move (the maximum for a positive offset or zero, the minimum for a negative one),
// so that no node leaves the range; an offset outside the window is tested alone. Row 1 of
// a cylindrical or spherical system is the radius and must stay greater than zero.
class edtG_NodeValueCheck {
public:
  static constexpr double VALUE_LIMIT = 1.0e15;
  static constexpr double OFFSET_WINDOW = 2.0e15;
  // What a row whose field cannot be read supplies (the largest single-precision float).
  static constexpr double UNREADABLE_VALUE = 3.4028234663852886e+38;

  enum Verdict { VALID, OUT_OF_RANGE, CYLINDRICAL_RADIUS, SPHERICAL_RADIUS };

  // The value the range and radius tests look at.
  static double testedValue(bool offsets, double value, double minCoord, double maxCoord);
  // row is 1 to 3; csysType 0 global, 1 cartesian, 2 cylindrical, 3 spherical.
  static Verdict check(bool offsets, int row, int csysType, double value, double minCoord, double maxCoord);
  // The error text of a verdict; empty for VALID.
  static atr_String message(Verdict verdict);

private:
  edtG_NodeValueCheck() = delete;
};

#endif
