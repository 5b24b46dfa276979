/*
 * Unpacks a dialog's tuple by position into a local request, which replaces out only once every
 * value has been read and there is at least one layer. A refusal therefore leaves out as it was.
 */
#include "zorK_OffsetRequest.h"

#include "values/omu_PrimTuple.h"

#include <exception>

namespace {
bool flag(const omu_PrimTuple& t) {
  int v = 0;
  t.Get(v);
  return v != 0;
}
}

bool zorK_OffsetRequest::read(const omu_PrimTuple& data, zorK_OffsetRequest& out, std::string& why) {
  if (data.Length() != 13) {
    why = "expected 13 values, got " + std::to_string(data.Length());
    return false;
  }
  zorK_OffsetRequest r;
  try {
    data.Begin("(");
    data.Get(r.direction);
    data.Get(r.thickness);
    data.Get(r.layers);
    r.initialOffsetGiven = flag(data);
    data.Get(r.initialOffset);
    r.constantThickness = flag(data);
    r.shareNodes = flag(data);
    r.deleteBase = flag(data);
    // Read and dropped, so that the flags after it are taken from their own positions.
    flag(data);  // always 0
    r.oneSet = flag(data);
    r.layerSets = flag(data);
    r.surfaces = flag(data);
    cow_String name;
    data.Get(name);
    r.name = name.Str();
    data.End("");
  } catch (const std::exception& e) {
    data.End("");
    why = e.what();
    return false;
  }
  if (r.layers < 1) {
    why = "the number of layers is " + std::to_string(r.layers);
    return false;
  }
  out = r;
  return true;
}
