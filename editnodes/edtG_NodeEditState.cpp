/*
 * Decodes the tuples that describe the edited nodes and encodes the replies. Both loaders read
 * into a local Coords with readCoords() and hand it to takeCoords() only once the whole tuple has
 * been read. isRowChanged() decides which rows editReply() sends as edits. editReply() writes the
 * outcome of the move into a separate state, so this one still describes the nodes before it.
 */
#include "editnodes/edtG_NodeEditState.h"

#include "values/nex_Exception.h"

edtG_NodeEditState::edtG_NodeEditState(const Values& values) : v(values) {}

void edtG_NodeEditState::readCoords(const omu_PrimTuple& tuple, Coords& into) {
  // The order of the reads is the layout of the tuple: the number of coordinates, the mask, three
  // minima, three maxima and the number of nodes make up the 9 elements of SUMMARY_LENGTH.
  tuple.Get(into.coordinates);
  tuple.Get(into.variesMask);
  for (double& value : into.minCoord) tuple.Get(value);
  for (double& value : into.maxCoord) tuple.Get(value);
  tuple.Get(into.nodes);
}

void edtG_NodeEditState::takeCoords(const Coords& coords) {
  v.twoDimensional = coords.coordinates == 2;
  for (int i = 0; i < 3; ++i) {
    // Row 1 has the highest of three bits: a mask of 5 (binary 101) marks rows 1 and 3 as varying
    // and row 2 as shared.
    v.rowVaries[i] = (coords.variesMask & (4 >> i)) != 0;
    v.minCoord[i] = plainZero(coords.minCoord[i]);
    v.maxCoord[i] = plainZero(coords.maxCoord[i]);
  }
  // A count of 0 is treated like a single node.
  v.singleNode = coords.nodes < 2;
}

edtG_NodeEditState::LoadResult edtG_NodeEditState::loadProcedureData(const omu_PrimTuple& data) {
  // Read everything first: a tuple that breaks off half way must not leave half a state.
  Coords coords;
  int kind = 0, available = 0, assembly = 0, noProjection = 0;
  try {
    data.Begin("(");
    int status = 0;
    data.Get(status);
    if (status > 0) {
      data.End("");
      return KEPT;
    }
    readCoords(data, coords);
    data.Get(kind);
    data.Get(available);
    data.Get(assembly);
    data.Get(noProjection);
    data.End("");
  } catch (const nex_Exception&) {
    data.End("");
    return MALFORMED;
  }
  takeCoords(coords);
  v.csysType = kind;
  v.csysAvailable = available != 0;
  v.assemblyLevel = assembly != 0;
  v.projectionUnavailable = noProjection != 0;
  return LOADED;
}

bool edtG_NodeEditState::loadNodeCoords(const omu_PrimTuple& summary) {
  if (summary.Length() != SUMMARY_LENGTH) return false;
  Coords coords;
  try {
    summary.Begin("(");
    readCoords(summary, coords);
    summary.End("");
  } catch (const nex_Exception&) {
    summary.End("");
    return false;
  }
  takeCoords(coords);
  return true;
}

bool edtG_NodeEditState::setOffsetsMethod(bool offsets) {
  if (offsets == v.offsetsMethod) return false;
  v.offsetsMethod = offsets;
  return true;
}

void edtG_NodeEditState::setRowValue(int row, double value) {
  if (takesPart(row)) v.rowValue[row - 1] = plainZero(value);
}

bool edtG_NodeEditState::isRowChanged(int row, const RowEntry& entry) const {
  if (!takesPart(row) || !entry.supplied) return false;
  // A field left at its reference value is no edit; a combo box on "Specify" always is.
  if (!entry.fromCombo && entry.value == v.rowValue[row - 1]) return false;
  return true;
}

bool edtG_NodeEditState::wouldOverlap(const RowEntry entries[3]) const {
  // Row 3 is left out in two dimensions even if its bit was set in the mask.
  bool anyVaries = v.rowVaries[0] || v.rowVaries[1] || (!v.twoDimensional && v.rowVaries[2]);
  if (!anyVaries || v.offsetsMethod) return false;
  // A text field at its reference value counts as supplied here, though isRowChanged() calls it no
  // edit. If only row 1 varies and it is set to 3 while rows 2 and 3 keep their shared values, the
  // nodes still meet.
  for (int row = 1; row <= rowCount(); ++row)
    if (!entries[row - 1].supplied) return false;
  return true;
}

omu_PrimTuple edtG_NodeEditState::editReply(const RowEntry entries[3], int projectFlag,
                                            edtG_NodeEditState& moved) const {
  moved = *this;
  Values& m = moved.v;
  // A set bit means that the row is not edited, in the same bit order as variesMask. The loop does
  // not reach row 3 in two dimensions, so its bit is set beforehand. With three rows and only row
  // 2 changed, the mask ends as 4 + 1 = 5.
  int keepMask = v.twoDimensional ? 1 : 0;
  for (int row = 1; row <= rowCount(); ++row) {
    const RowEntry& entry = entries[row - 1];
    const int i = row - 1;
    if (!isRowChanged(row, entry)) {
      keepMask |= 1 << (3 - row);
      continue;
    }
    const double value = plainZero(entry.value);
    m.rowValue[i] = value;
    // An offset shifts the range and keeps its width: 2 to 5 moved by -3 becomes -1 to 2. A
    // coordinate of 4 turns the same range into 4 to 4, and the row stops varying.
    if (v.offsetsMethod) {
      m.minCoord[i] = plainZero(v.minCoord[i] + value);
      m.maxCoord[i] = plainZero(v.maxCoord[i] + value);
    } else {
      m.rowVaries[i] = false;
      m.minCoord[i] = value;
      m.maxCoord[i] = value;
    }
  }
  omu_PrimTuple reply('(', 7);
  reply.Put(0);
  // Three values go out even for kept or unused rows; keepMask tells which of them count. Zeros
  // are normalized again because the constructor takes its values as they come.
  for (double value : m.rowValue) reply.Put(plainZero(value));
  reply.Put(keepMask);
  reply.Put(v.offsetsMethod ? 1 : 0);
  reply.Put(projectFlag);
  return reply;
}

omu_PrimTuple edtG_NodeEditState::selectionRequest() {
  omu_PrimTuple reply('(', 1);
  reply.Put(1);
  return reply;
}

atr_String edtG_NodeEditState::coordLabel(double value) { return atr_String::Format("%.8g", plainZero(value)); }

const char* edtG_NodeEditState::csysName(int csysType, bool assemblyLevel) {
  switch (csysType) {
    case 0:
      return assemblyLevel ? "Assembly CSYS" : "Part CSYS";
    case 1:
      return "Local cartesian";
    case 2:
      return "Local cylindrical";
    case 3:
      return "Local spherical";
    default:
      return nullptr;
  }
}
