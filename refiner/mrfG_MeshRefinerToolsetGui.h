#ifndef MRFG_MESHREFINERTOOLSETGUI_H
#define MRFG_MESHREFINERTOOLSETGUI_H

#include "frame/edtG_Export.h"

#include "toolkit/KUIToolsetGui.h"
#include "modes/mmgG_InstallerTable.h"
#include "modes/mmgG_ModeInstaller.h"
#include "values/omi_Singleton.h"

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

  using InstallerTable = mmgG_InstallerTable<mrfG_MeshRefinerToolsetGui>;
  using InstallerSlot = mmgG_InstallerSlot<mmgG_RemoteModeInstaller>;
  static const int REMOTE_COUNT = 5;
  // The five kernel procedures, in registration order.
  static const InstallerTable remoteInstallers;

protected:
  mrfG_MeshRefinerToolsetGui();

private:
  static const InstallerTable::Row remoteRows[REMOTE_COUNT];

  mmgG_ModeInstaller localInstaller;
  InstallerSlot refinePartMeshInstaller;
  InstallerSlot orphanTetMeshInstaller;
  InstallerSlot setGlobalSizeInstaller;
  InstallerSlot removeGlobalSizeInstaller;
  InstallerSlot orphanMeshCleanInstaller;
};

#endif
