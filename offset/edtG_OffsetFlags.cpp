/*
 * Reads the three flags into a local struct and copies it to out only after the last read
 * succeeds, so a failure part-way changes nothing there.
 */
#include "offset/edtG_OffsetFlags.h"

#include "values/omu_PrimTuple.h"

#include <exception>

bool edtG_OffsetFlags::read(const omu_PrimTuple& data, edtG_OffsetFlags& out, std::string& why) {
  edtG_OffsetFlags flags;
  try {
    data.Begin("(");
    data.Get(flags.solid);
    data.Get(flags.noDirection);
    data.Get(flags.hasSharpEdges);
    data.End("");
  } catch (const std::exception& e) {
    data.End("");
    why = e.what();
    return false;
  }
  out = flags;
  return true;
}
