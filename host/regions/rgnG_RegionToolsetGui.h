#ifndef RGNG_REGIONTOOLSETGUI_H
#define RGNG_REGIONTOOLSETGUI_H

#include "regions/rgnG_NameList.h"
#include "values/cow_String.h"
#include "values/hostC_Api.h"
#include "values/omi_Singleton.h"

#include <map>

class rgnG_RegionToolsetGui;

extern template class HOSTC_API omi_SingletonBase<rgnG_RegionToolsetGui>;
extern template class HOSTC_API omi_Singleton<rgnG_RegionToolsetGui>;

// The region names of the models: per model, its sets and its surfaces. GetSetNames and
// GetSurfaceNames answer for the current model (the model of the current viewport); the kernel
// or the sample host fills the lists of each model.
class HOSTC_API rgnG_RegionToolsetGui : public omi_SingletonBase<rgnG_RegionToolsetGui> {
  friend class omi_Singleton<rgnG_RegionToolsetGui>;
public:
  const rgnG_NameList& GetSetNames() const;
  const rgnG_NameList& GetSurfaceNames() const;

  rgnG_NameList& SetNamesOf(const cow_String& model);
  rgnG_NameList& SurfaceNamesOf(const cow_String& model);
  // Forgets every model's names.
  void Clear();

  // Deletes the instance (the host's finalizer); Instance() makes a new one.
  static void Release();

protected:
  rgnG_RegionToolsetGui() = default;

private:
  struct Regions {
    rgnG_NameList sets;
    rgnG_NameList surfaces;
  };
  const Regions& current() const;
  std::map<cow_String, Regions> models;
};

#endif
