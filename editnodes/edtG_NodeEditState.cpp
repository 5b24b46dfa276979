#include "editnodes/edtG_NodeEditState.h"

#include "values/nex_Exception.h"

void edtG_NodeEditState::readCoords(const omu_PrimTuple& tuple, Coords& into) {
  tuple.Get(into.coordinates);
  tuple.Get(into.variesMask);
  for (double& v : into.minCoord) tuple.Get(v);
  for (double& v : into.maxCoord) tuple.Get(v);
  tuple.Get(into.nodes);
}

void edtG_NodeEditState::takeCoords(const Coords& coords) {
  twoDimensional = coords.coordinates == 2;
  for (int i = 0; i < 3; ++i) {
    rowVaries[i] = (coords.variesMask & (4 >> i)) != 0;
    minCoord[i] = coords.minCoord[i];
    maxCoord[i] = coords.maxCoord[i];
  }
  singleNode = coords.nodes < 2;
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
  csysType = kind;
  csysAvailable = available != 0;
  assemblyLevel = assembly != 0;
  projectionUnavailable = noProjection != 0;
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

bool edtG_NodeEditState::isRowChanged(int row, const RowEntry& entry) const {
  if (!takesPart(row) || !entry.supplied) return false;
  // A field left at its reference value is no edit; a combo box on "Specify" always is.
  if (!showsCombo(row) && entry.value == rowValue[row - 1]) return false;
  return true;
}

bool edtG_NodeEditState::wouldOverlap(const RowEntry entries[3]) const {
  bool anyVaries = rowVaries[0] || rowVaries[1] || (!twoDimensional && rowVaries[2]);
  if (!anyVaries || offsetsMethod) return false;
  for (int row = 1; row <= rowCount(); ++row)
    if (!entries[row - 1].supplied) return false;
  return true;
}

omu_PrimTuple edtG_NodeEditState::buildEditReply(const RowEntry entries[3], int projectFlag) {
  int keepMask = twoDimensional ? 1 : 0;
  for (int row = 1; row <= rowCount(); ++row) {
    const RowEntry& entry = entries[row - 1];
    int i = row - 1;
    if (!isRowChanged(row, entry)) {
      keepMask |= 1 << (3 - row);
      continue;
    }
    rowValue[i] = entry.value;
    if (offsetsMethod) {
      minCoord[i] += entry.value;
      maxCoord[i] += entry.value;
    } else {
      rowVaries[i] = false;
      minCoord[i] = entry.value;
      maxCoord[i] = entry.value;
    }
  }
  omu_PrimTuple reply('(', 7);
  reply.Put(0);
  for (double v : rowValue) reply.Put(v);
  reply.Put(keepMask);
  reply.Put(offsetsMethod ? 1 : 0);
  reply.Put(projectFlag);
  return reply;
}

omu_PrimTuple edtG_NodeEditState::selectionRequest() {
  omu_PrimTuple reply('(', 1);
  reply.Put(1);
  return reply;
}

atr_String edtG_NodeEditState::coordLabel(double value) { return atr_String::Format("%.8g", value); }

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
