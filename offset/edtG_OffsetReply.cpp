/*
 * Turns widget states into the reply tuple. The order of the Put calls is the format: putCommon
 * writes the first nine values and solid or shell the last four, so an added or moved Put shifts
 * all that follow.
 */
#include "offset/edtG_OffsetReply.h"

namespace {
int flag(bool on) { return on ? 1 : 0; }

bool initialOffsetGiven(const edtG_OffsetReply::Widgets& w) { return w.initialOffsetEnabled && w.initialOffsetChecked; }

// Values 1 to 9, the same in both dialogs but for the second.
void putCommon(omu_PrimTuple& t, const edtG_OffsetReply::Widgets& w, double thickness) {
  t.Put(w.noDirection ? -1 : w.direction);
  t.Put(thickness);
  t.Put(w.layers);
  t.Put(flag(initialOffsetGiven(w)));
  // An offset left in a disabled or unchecked field is sent as 0.0, in step with the 0 before it.
  t.Put(initialOffsetGiven(w) ? w.initialOffset : 0.0);
  t.Put(flag(w.constantThickness));
  t.Put(flag(w.shareNodesEnabled && w.shareNodesChecked));
  t.Put(flag(w.deleteBaseShown && w.deleteBaseChecked));
  t.Put(0);
}
}  // namespace

omu_PrimTuple edtG_OffsetReply::solid(const Widgets& w) {
  omu_PrimTuple t('(', VALUE_COUNT);
  putCommon(t, w, w.thickness);
  bool surfaces = w.createSurfacesEnabled && w.createSurfacesChecked;
  int oneSet = 0, layerSets = 0;
  std::string name;
  if (w.createSet || surfaces) {
    oneSet = flag(w.createSet);
    // One set and layer sets exclude each other: with both buttons checked, values 10 and 11 are 0
    // and 1.
    if (w.layerSets) {
      oneSet = 0;
      layerSets = 1;
    }
    name = w.name;
  }
  t.Put(oneSet);
  t.Put(layerSets);
  t.Put(flag(surfaces));
  t.Put(cow_String(name));
  return t;
}

omu_PrimTuple edtG_OffsetReply::shell(const Widgets& w) {
  omu_PrimTuple t('(', VALUE_COUNT);
  // The distance is replaced by 0.0 while its field is disabled, whatever number it still shows.
  putCommon(t, w, w.thicknessEnabled ? w.thickness : 0.0);
  t.Put(flag(w.createSet && !w.layerSets));
  t.Put(flag(w.createSet && w.layerSets));
  t.Put(0);
  t.Put(cow_String(w.createSet ? w.name : std::string()));
  return t;
}
