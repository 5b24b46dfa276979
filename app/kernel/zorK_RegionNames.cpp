/*
 * Replaces the region toolset's set and surface names for a model with those that
 * zorK_OffsetMesher lists for one part.
 */
#include "zorK_RegionNames.h"
#include "zorK_OffsetMesher.h"

#include "regions/rgnG_RegionToolsetGui.h"

void zorK_RegionNames::publish(const zorK_ModelDatabase::Model& model, const zorK_ModelDatabase::Part* part) {
  rgnG_RegionToolsetGui& regions = omi_Singleton<rgnG_RegionToolsetGui>::Instance();
  rgnG_NameList& sets = regions.SetNamesOf(model.name);
  rgnG_NameList& surfaces = regions.SurfaceNamesOf(model.name);
  sets.Clear();
  surfaces.Clear();
  // Both lists are cleared by now, so a null part leaves the model without names.
  if (!part) return;
  for (const std::string& name : zorK_OffsetMesher::setNames(*part)) sets.Append(name);
  for (const std::string& name : zorK_OffsetMesher::surfaceNames(*part)) surfaces.Append(name);
}
