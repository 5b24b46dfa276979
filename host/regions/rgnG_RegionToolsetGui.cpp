/*
 * Answers for the current model by asking the session at each call, so the result follows a change
 * of viewport or model name.
 */
#include "regions/rgnG_RegionToolsetGui.h"
#include "session/sesG_SessionState.h"

template class omi_SingletonBase<rgnG_RegionToolsetGui>;
template class omi_Singleton<rgnG_RegionToolsetGui>;

const rgnG_RegionToolsetGui::Regions& rgnG_RegionToolsetGui::current() const {
  // Shared by all models without an entry, so a query returns a valid reference and adds nothing
  // to the map.
  static const Regions none;
  cow_String model = sesG_SessionState::Instance().GetObjectToDisplayProxy().ConstGet().ModelName();
  auto it = models.find(model);
  return it == models.end() ? none : it->second;
}

const rgnG_NameList& rgnG_RegionToolsetGui::GetSetNames() const { return current().sets; }

const rgnG_NameList& rgnG_RegionToolsetGui::GetSurfaceNames() const { return current().surfaces; }

// An unknown model gets an empty entry here; the reference stays good until Clear or Release.
rgnG_NameList& rgnG_RegionToolsetGui::SetNamesOf(const cow_String& model) { return models[model].sets; }

rgnG_NameList& rgnG_RegionToolsetGui::SurfaceNamesOf(const cow_String& model) { return models[model].surfaces; }

void rgnG_RegionToolsetGui::Clear() { models.clear(); }

void rgnG_RegionToolsetGui::Release() {
  delete omi_SingletonBase<rgnG_RegionToolsetGui>::instance;
  omi_SingletonBase<rgnG_RegionToolsetGui>::instance = nullptr;
}
