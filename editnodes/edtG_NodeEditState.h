#ifndef EDTG_NODEEDITSTATE_H
#define EDTG_NODEEDITSTATE_H

#include "values/atr_String.h"
#include "values/omu_PrimTuple.h"

// What the Edit Nodes dialog knows about the nodes being edited, and the decisions it takes
// on it: reading the procedure's data and the live coordinate summary, which rows count as
// changes, when moving every node to one point needs the user's consent, and the reply.
//
// The values are read through values() and changed only by the operations below; a reply
// does not change them but gives the state the move would leave, which the dialog takes on
// once the kernel has the reply.
//
// Rows are numbered 1 to 3 (coordinate 1 to 3); arrays are indexed by row - 1. In a
// two-dimensional model row 3 takes no part. Zero is kept and sent as 0, never as -0.
class edtG_NodeEditState {
public:
  // What one row offers: whether it supplies a value ("As is" supplies none), the value, and
  // whether it comes from the row's combo box rather than its text field.
  struct RowEntry {
    bool supplied = false;
    double value = 0.0;
    bool fromCombo = false;
  };

  struct Values {
    bool offsetsMethod = true;  // Offsets, else Coordinates; never loaded
    bool twoDimensional = false;
    bool singleNode = false;
    bool rowVaries[3] = {false, false, false};  // the nodes do not all share the coordinate
    double minCoord[3] = {0.0, 0.0, 0.0};
    double maxCoord[3] = {0.0, 0.0, 0.0};
    double rowValue[3] = {0.0, 0.0, 0.0};  // what the row's field was reset to, or last sent
    int csysType = 0;                      // 0 global, 1 cartesian, 2 cylindrical, 3 spherical
    bool csysAvailable = false;
    bool assemblyLevel = false;  // the global system is the assembly's
    bool projectionUnavailable = false;
  };

  enum LoadResult { LOADED, KEPT, MALFORMED };
  static const int SUMMARY_LENGTH = 9;

  edtG_NodeEditState() = default;
  explicit edtG_NodeEditState(const Values& values);

  const Values& values() const { return v; }

  // Reads the procedure's 14-element data tuple. A status above 0 leaves everything as it was
  // (KEPT); a tuple that is too short or holds a value of the wrong kind changes nothing
  // (MALFORMED). The method is never loaded.
  LoadResult loadProcedureData(const omu_PrimTuple& data);
  // Reads the 9-element coordinate summary; false (nothing changed) for any other length or a
  // value of the wrong kind. The coordinate-system fields stay as they are.
  bool loadNodeCoords(const omu_PrimTuple& summary);
  // True when that is another method than the one in use.
  bool setOffsetsMethod(bool offsets);
  // The reference value of a row: what its field was reset to (0 for a combo box).
  void setRowValue(int row, double value);

  int rowCount() const { return v.twoDimensional ? 2 : 3; }
  bool takesPart(int row) const { return row >= 1 && row <= rowCount(); }
  // The row offers "As is" and "Specify" instead of a text field.
  bool showsCombo(int row) const { return v.rowVaries[row - 1] && !v.offsetsMethod; }
  // The value a shown text field is reset to: no offset, or the coordinate all nodes share.
  double resetValue(int row) const { return v.offsetsMethod ? 0.0 : v.minCoord[row - 1]; }

  // The row asks to change the nodes: it supplies a value and, when that comes from its text
  // field, one other than its reference value.
  bool isRowChanged(int row, const RowEntry& entry) const;
  // Every varying coordinate of the nodes would be set to one value: all nodes would meet.
  bool wouldOverlap(const RowEntry entries[3]) const;

  // The seven-element edit reply; moved becomes this state as the move leaves it (the sent
  // values as reference values, the ranges moved). projectFlag is 0 or 1.
  omu_PrimTuple editReply(const RowEntry entries[3], int projectFlag, edtG_NodeEditState& moved) const;
  // The one-element reply that asks for another coordinate system.
  static omu_PrimTuple selectionRequest();

  // A coordinate as the minimum and maximum labels show it ("%.8g").
  static atr_String coordLabel(double value);
  // The name of the coordinate system in use; null for a kind outside 0 to 3.
  static const char* csysName(int csysType, bool assemblyLevel);
  // value, with a zero of either sign as 0.
  static double plainZero(double value) { return value == 0.0 ? 0.0 : value; }

private:
  // Elements 2 to 10 of the data tuple, 1 to 9 of the summary.
  struct Coords {
    int coordinates = 3;
    int variesMask = 0;
    double minCoord[3] = {0.0, 0.0, 0.0};
    double maxCoord[3] = {0.0, 0.0, 0.0};
    int nodes = 0;
  };
  static void readCoords(const omu_PrimTuple& tuple, Coords& into);
  void takeCoords(const Coords& coords);

  Values v;
};

#endif
