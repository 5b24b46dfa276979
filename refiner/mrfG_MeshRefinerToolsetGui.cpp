#include "refiner/mrfG_MeshRefinerToolsetGui.h"

template class omi_SingletonBase<mrfG_MeshRefinerToolsetGui>;
template class omi_Singleton<mrfG_MeshRefinerToolsetGui>;

const char* const mrfG_MeshRefinerToolsetGui::procedureNames[REMOTE_COUNT] = {
    "mrfK_RefinePartMeshProc", "mrfK_OrphanTetMeshProc", "mrfK_SetGlobalSizeProc",
    "mrfK_RemoveGlobalSizeProc", "mrfK_OrphanMeshCleanProc",
};

namespace {
const mmgG_ModeInstaller::ModeTypeEnm PROCEDURE = static_cast<mmgG_ModeInstaller::ModeTypeEnm>(0);
const mmgG_ModeInstaller::ModeTypeEnm LOCAL = static_cast<mmgG_ModeInstaller::ModeTypeEnm>(7);
}

#define MRFG_REMOTE(i) procedureNames[i], PROCEDURE, nullptr, nullptr, nullptr, nullptr

mrfG_MeshRefinerToolsetGui::mrfG_MeshRefinerToolsetGui()
    : KUIToolsetGui("Mesh Refiner"),
      localInstaller("mrfG_MeshRefinerForm", LOCAL, nullptr, nullptr, nullptr, nullptr),
      refinePartMeshInstaller(MRFG_REMOTE(0)),
      orphanTetMeshInstaller(MRFG_REMOTE(1)),
      setGlobalSizeInstaller(MRFG_REMOTE(2)),
      removeGlobalSizeInstaller(MRFG_REMOTE(3)),
      orphanMeshCleanInstaller(MRFG_REMOTE(4)) {}

#undef MRFG_REMOTE

// Members go in reverse order: the remote installers last to first, then the local one.
mrfG_MeshRefinerToolsetGui::~mrfG_MeshRefinerToolsetGui() = default;

std::array<mmgG_RemoteModeInstaller*, mrfG_MeshRefinerToolsetGui::REMOTE_COUNT>
mrfG_MeshRefinerToolsetGui::remoteInstallers() {
  return {&refinePartMeshInstaller, &orphanTetMeshInstaller, &setGlobalSizeInstaller, &removeGlobalSizeInstaller,
          &orphanMeshCleanInstaller};
}

void mrfG_MeshRefinerToolsetGui::activate() {
  for (mmgG_RemoteModeInstaller* installer : remoteInstallers()) installer->activate();
}

void mrfG_MeshRefinerToolsetGui::deactivate() {
  for (mmgG_RemoteModeInstaller* installer : remoteInstallers()) installer->deactivate();
}

mmgG_RemoteModeInstaller* mrfG_MeshRefinerToolsetGui::findInstaller(const char* procedure) {
  if (!procedure) return nullptr;
  for (mmgG_RemoteModeInstaller* installer : remoteInstallers())
    if (installer->Name().Str() == procedure) return installer;
  return nullptr;
}
