// The range, offset-window and radius rules of one coordinate row, as a table.
#include "editnodes/edtG_NodeValueCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the rules for one typed row value against a table of cases, and the two helpers around
// them. check first forms the value to test, which for an offset is normally the outermost node
// after the move, then applies the range, and last the radius rule for row 1 of cylindrical and
// spherical systems. The first rule broken decides the verdict, and message turns that verdict
// into text.
typedef edtG_NodeValueCheck Check;

const double LIMIT = 1.0e15;
// The neighbouring doubles, 0.125 beyond the limit at this size, show that the limit itself is
// allowed and that no tolerance is added.
const double ABOVE_LIMIT = std::nextafter(1.0e15, 2.0e15);
const double BELOW_LIMIT = std::nextafter(-1.0e15, -2.0e15);
// The window is open at 2e15: an offset of smaller size is added to a node coordinate, one of that
// size or larger is tested on its own.
const double JUST_INSIDE_WINDOW = std::nextafter(2.0e15, 0.0);
// The mixed case matters, since <cmath> defines NAN as a macro.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// The node range only matters for offsets; coordinate cases mostly leave it at 0.
struct Case {
  const char* what;
  bool offsets;
  int row;
  int csysType;
  double value;
  double minCoord;
  double maxCoord;
  Check::Verdict verdict;
};

const Case cases[] = {
    {"coordinate at the upper end", false, 1, 0, LIMIT, 0, 0, Check::VALID},
    {"coordinate one step above the upper end", false, 1, 0, ABOVE_LIMIT, 0, 0, Check::OUT_OF_RANGE},
    {"coordinate at the lower end", false, 2, 0, -LIMIT, 0, 0, Check::VALID},
    {"coordinate one step below the lower end", false, 3, 0, BELOW_LIMIT, 0, 0, Check::OUT_OF_RANGE},
    {"coordinates ignore the node range", false, 1, 0, 10, LIMIT, LIMIT, Check::VALID},
    {"offset lifts the highest node out", true, 1, 0, 10, 0, LIMIT - 5, Check::OUT_OF_RANGE},
    {"negative offset is tested against the lowest node", true, 1, 0, -10, 0, LIMIT - 5, Check::VALID},
    {"negative offset takes the lowest node out", true, 2, 0, -10, -LIMIT + 5, 0, Check::OUT_OF_RANGE},
    {"zero offset is tested against the highest node", true, 1, 0, 0, 0, LIMIT, Check::VALID},
    {"offset just inside the window is added", true, 1, 0, JUST_INSIDE_WINDOW, -1.5e15, -1.5e15, Check::VALID},
    {"offset at the window is tested alone", true, 1, 0, 2.0e15, -1.5e15, -1.5e15, Check::OUT_OF_RANGE},
    {"negative offset at the window is tested alone", true, 1, 0, -2.0e15, 1.5e15, 1.5e15, Check::OUT_OF_RANGE},
    {"offset beyond the window", true, 3, 0, 3.0e15, -2.5e15, -2.5e15, Check::OUT_OF_RANGE},
    {"not a number", false, 1, 0, NaN, 0, 0, Check::OUT_OF_RANGE},
    {"offset not a number", true, 1, 0, NaN, 0, 0, Check::OUT_OF_RANGE},
    {"infinity", false, 2, 0, INF, 0, 0, Check::OUT_OF_RANGE},
    {"minus infinity offset", true, 2, 0, -INF, 0, 0, Check::OUT_OF_RANGE},
    {"unreadable value", false, 1, 0, Check::UNREADABLE_VALUE, 0, 0, Check::OUT_OF_RANGE},
    {"cylindrical radius zero", false, 1, 2, 0, 0, 0, Check::CYLINDRICAL_RADIUS},
    {"cylindrical radius negative", false, 1, 2, -1, 0, 0, Check::CYLINDRICAL_RADIUS},
    {"cylindrical radius positive", false, 1, 2, 0.1, 0, 0, Check::VALID},
    {"cylindrical angle zero", false, 2, 2, 0, 0, 0, Check::VALID},
    {"cylindrical height negative", false, 3, 2, -5, 0, 0, Check::VALID},
    {"spherical radius zero", false, 1, 3, 0, 0, 0, Check::SPHERICAL_RADIUS},
    {"spherical second coordinate negative", false, 2, 3, -90, 0, 0, Check::VALID},
    {"unknown kind above spherical uses the spherical text", false, 1, 7, 0, 0, 0, Check::SPHERICAL_RADIUS},
    {"local cartesian allows zero", false, 1, 1, 0, 0, 0, Check::VALID},
    {"global allows negative", false, 1, 0, -3, 0, 0, Check::VALID},
    {"cylindrical offset takes the smallest radius below zero", true, 1, 2, -2, 1.5, 4, Check::CYLINDRICAL_RADIUS},
    {"cylindrical offset keeps the smallest radius above zero", true, 1, 2, -1, 1.5, 4, Check::VALID},
    {"cylindrical offset to exactly zero", true, 1, 2, -1.5, 1.5, 4, Check::CYLINDRICAL_RADIUS},
    {"range comes before the radius", false, 1, 2, -2.0e15, 0, 0, Check::OUT_OF_RANGE},
};

TEST(NodeValueCheck, Table) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Check::check(c.offsets, c.row, c.csysType, c.value, c.minCoord, c.maxCoord), c.verdict);
  }
}

TEST(NodeValueCheck, TestedValueIsTheExtremeNodeInsideTheWindowOnly) {
  // A positive offset is added to the highest node, 3 + 2 = 5, and a negative one to the lowest,
  // -3 - 1 = -4. At the window's edge, or for a coordinate, the value comes back unchanged.
  EXPECT_EQ(Check::testedValue(true, 3, -1, 2), 5);
  EXPECT_EQ(Check::testedValue(true, -3, -1, 2), -4);
  EXPECT_EQ(Check::testedValue(true, 2.0e15, -1, 2), 2.0e15);
  EXPECT_EQ(Check::testedValue(false, 3, -1, 2), 3);
}

TEST(NodeValueCheck, Messages) {
  EXPECT_STREQ(Check::message(Check::OUT_OF_RANGE).Text(), "Values must be in the range -1e+15 <= value <= 1e+15");
  EXPECT_STREQ(Check::message(Check::CYLINDRICAL_RADIUS).Text(),
               "In the Cylindrical coordinate system\nthe value of R must be greater than zero.");
  EXPECT_STREQ(Check::message(Check::SPHERICAL_RADIUS).Text(),
               "In the Spherical coordinate system\nthe value of R must be greater than zero.");
  // VALID has no text, so an empty message means there is nothing to report.
  EXPECT_TRUE(Check::message(Check::VALID).IsEmpty());
}

}  // namespace
