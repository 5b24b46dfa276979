#ifndef MRFG_MESHREFINERTOOLSETGUI_H
#define MRFG_MESHREFINERTOOLSETGUI_H

#include "frame/edtG_Export.h"

#include "toolkit/KUIToolsetGui.h"
#include "modes/mmgG_ModeInstaller.h"
#include "modes/mmgG_RemoteModeInstaller.h"
#include "values/omi_Singleton.h"

#include <array>

class mrfG_MeshRefinerToolsetGui;

extern template class omi_SingletonBase<mrfG_MeshRefinerToolsetGui>;
// The accessor is an entry point of the module.
extern template class EDTG_EXPORT omi_Singleton<mrfG_MeshRefinerToolsetGui>;

// The Mesh Refiner toolset: registers the five mesh-refinement kernel procedures and the
// local mode "mrfG_MeshRefinerForm"; the procedures follow the toolset's activation.
class mrfG_MeshRefinerToolsetGui : public KUIToolsetGui, public omi_SingletonBase<mrfG_MeshRefinerToolsetGui> {
  friend class omi_Singleton<mrfG_MeshRefinerToolsetGui>;

public:
  ~mrfG_MeshRefinerToolsetGui() override;
  void activate() override;
  void deactivate() override;

  // The installer of one of the five kernel procedures, or null.
  mmgG_RemoteModeInstaller* findInstaller(const char* procedure);

  static const int REMOTE_COUNT = 5;
  static const char* const procedureNames[REMOTE_COUNT];

protected:
  mrfG_MeshRefinerToolsetGui();

private:
  // The remote installers in table order.
  std::array<mmgG_RemoteModeInstaller*, REMOTE_COUNT> remoteInstallers();

  mmgG_ModeInstaller localInstaller;
  mmgG_RemoteModeInstaller refinePartMeshInstaller;
  mmgG_RemoteModeInstaller orphanTetMeshInstaller;
  mmgG_RemoteModeInstaller setGlobalSizeInstaller;
  mmgG_RemoteModeInstaller removeGlobalSizeInstaller;
  mmgG_RemoteModeInstaller orphanMeshCleanInstaller;
};

#endif
