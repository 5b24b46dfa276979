// What the node panel's "Define CSYS" field reads.
#include "zorG_NodePanel.h"

#include <gtest/gtest.h>

namespace {
// Gives zorG_NodePanel::parseCsys one text at a time and compares its verdict and the system it
// fills in with a table. An accepted text holds a name, a kind, three origin numbers and, if
// wanted, six more for two directions. Without those six, the directions come out as 1 0 0 and 0 1
// 0.
typedef zorK_ModelDatabase M;

TEST(NodePanelEntries, CoordinateSystems) {
  struct Case {
    const char* text;
    bool read;
    M::CsysKind kind;
    double origin[3], axis1[3], plane12[3];
  } cases[] = {
      {"Axis cylindrical 0 0 0", true, M::CYLINDRICAL, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"B cartesian 1 -2 3.5", true, M::CARTESIAN, {1, -2, 3.5}, {1, 0, 0}, {0, 1, 0}},
      {"C spherical 0 0 1  0 1 0  -1 0 0", true, M::SPHERICAL, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
      {"D cylindrical 0 0", false, M::CARTESIAN, {}, {}, {}},
      {"D polar 0 0 0", false, M::CARTESIAN, {}, {}, {}},
      {"D cartesian 0 0 0 1 0 0", false, M::CARTESIAN, {}, {}, {}},        // half the axes
      {"D cartesian 0 0 0 1 0 0 2 0 0", false, M::CARTESIAN, {}, {}, {}},  // parallel
      {"D cartesian 0 0 0 0 0 0 0 1 0", false, M::CARTESIAN, {}, {}, {}},  // no 1-axis
      {"D cartesian 0 0 nan", false, M::CARTESIAN, {}, {}, {}},
      {"D cartesian 0 0 0 x", false, M::CARTESIAN, {}, {}, {}},
      {"", false, M::CARTESIAN, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The nines differ from the expected origins, so an origin that was not written shows up.
    M::Csys out{"untouched", M::CARTESIAN, {9, 9, 9}};
    EXPECT_EQ(zorG_NodePanel::parseCsys(c.text, out), c.read);
    if (!c.read) {
      // After a refusal the caller's name must still be there; the expected numbers in the table
      // mean nothing then.
      EXPECT_EQ(out.name, "untouched");
      continue;
    }
    EXPECT_EQ(out.kind, c.kind);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(out.origin[i], c.origin[i]);
      EXPECT_EQ(out.axis1[i], c.axis1[i]);
      EXPECT_EQ(out.plane12[i], c.plane12[i]);
    }
  }
}
}
