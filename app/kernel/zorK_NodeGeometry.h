#ifndef ZORK_NODEGEOMETRY_H
#define ZORK_NODEGEOMETRY_H

#include "zorK_ModelDatabase.h"

#include <string>
#include <vector>

// The sample kernel's arithmetic of node editing: the coordinates of nodes in a coordinate
// system, the summary of a set of nodes (ranges, which coordinates differ, how many) and a
// move by offsets or to coordinates.
//
// A system is global (kind 0) or a datum system of one of the three kinds, placed at its
// origin with its own right-handed axes (the global ones unless it names others). Cylindrical coordinates are R, theta (degrees,
// from the x axis towards y) and z; spherical ones are R, theta (degrees from the z axis) and
// phi (degrees, from the x axis towards y).
class zorK_NodeGeometry {
public:
  struct System {
    int kind = 0;  // 0 global, 1 cartesian, 2 cylindrical, 3 spherical
    double origin[3] = {0.0, 0.0, 0.0};
    double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // its 1-, 2- and 3-axis in global terms
  };
  struct Summary {
    int coordinates = 3;
    int variesMask = 0;  // bit 2 coordinate 1, bit 1 coordinate 2, bit 0 coordinate 3
    double minCoord[3] = {0.0, 0.0, 0.0};
    double maxCoord[3] = {0.0, 0.0, 0.0};
    int nodes = 0;
  };
  // A move as the edit reply gives it.
  struct Move {
    double values[3] = {0.0, 0.0, 0.0};
    int keepMask = 0;  // bit 2 keeps coordinate 1, bit 1 coordinate 2, bit 0 coordinate 3
    bool offsets = true;
  };

  static System systemOf(const zorK_ModelDatabase::Csys& csys);
  // The right-handed unit axes of a 1-axis and a direction in the 1-2 plane; false when either
  // is zero or they are parallel.
  static bool axesOf(const double axis1[3], const double plane12[3], double axes[3][3]);

  static void toSystem(const System& system, const double xyz[3], double out[3]);
  static void fromSystem(const System& system, const double coords[3], double xyz[3]);

  // The nodes of part with these labels (labels the part lacks are left out), in the
  // order of the part. shift is added to every node (an instance's place in the assembly).
  static Summary summarize(const zorK_ModelDatabase::Part& part, const std::vector<int>& labels, const System& system,
                           const double shift[3]);
  // The indices in part of the nodes with these labels, in the order of the part.
  static std::vector<std::size_t> indicesOf(const zorK_ModelDatabase::Part& part, const std::vector<int>& labels);
  // Moves the nodes at these indices of part.
  static void moveAt(zorK_ModelDatabase::Part& part, const std::vector<std::size_t>& at, const System& system,
                   const double shift[3], const Move& move);
  // The first of the nodes (in the order of the part) whose coordinates in the system the move
  // would set beyond the coordinate limit or to no finite number (zorK_ModelDatabase::
  // validCoordinate), in label; false when the move keeps every one within it.
  static bool firstBeyondLimit(const zorK_ModelDatabase::Part& part, const std::vector<int>& labels,
                               const System& system, const double shift[3], const Move& move, int& label);

  // Two coordinates count as one when they differ by no more than this, relative to their size.
  static const double SAME_COORDINATE;
};

#endif
