/*
 * Judges one typed value: testedValue() picks the number to test, check() applies the range rule
 * and then the radius rule to it, and message() puts the verdict into words.
 */
#include "editnodes/edtG_NodeValueCheck.h"

double edtG_NodeValueCheck::testedValue(bool offsets, double value, double minCoord, double maxCoord) {
  // A value that is not a number fails both comparisons and is returned alone, for check() to
  // reject.
  if (!offsets || !(value > -OFFSET_WINDOW && value < OFFSET_WINDOW)) return value;
  return value >= 0 ? value + maxCoord : value + minCoord;
}

edtG_NodeValueCheck::Verdict edtG_NodeValueCheck::check(bool offsets, int row, int csysType, double value,
                                                        double minCoord, double maxCoord) {
  double tested = testedValue(offsets, value, minCoord, maxCoord);
  // Written so that a value that is not a number fails too.
  if (!(tested >= -VALUE_LIMIT && tested <= VALUE_LIMIT)) return OUT_OF_RANGE;
  // The radius is judged after the move: with a minimum of 2, an offset of -3 tests -1 and fails
  // in a cylindrical system, while -1 tests 1 and passes.
  if (csysType > 1 && row == 1 && !(tested > 0)) return csysType == 2 ? CYLINDRICAL_RADIUS : SPHERICAL_RADIUS;
  return VALID;
}

atr_String edtG_NodeValueCheck::message(Verdict verdict) {
  switch (verdict) {
    case OUT_OF_RANGE:
      return atr_String::Format("Values must be in the range %lg <= value <= %lg", -VALUE_LIMIT, VALUE_LIMIT);
    case CYLINDRICAL_RADIUS:
      return atr_String::Format("%s", "In the Cylindrical coordinate system\nthe value of R must be greater than zero.");
    case SPHERICAL_RADIUS:
      return atr_String::Format("%s", "In the Spherical coordinate system\nthe value of R must be greater than zero.");
    case VALID:
      break;
  }
  return atr_String();
}
