/*
 * Installs the modes of the Mesh Refiner toolset: a local one held as a member and five remote
 * procedures driven by one table. Each row ties a procedure's name to its installer slot, and
 * installing, switching, finding and removing all go through that table.
 */
#include "refiner/mrfG_MeshRefinerToolsetGui.h"

// Instantiated explicitly so that the members, among them the instance pointer mrfG_finalize
// clears, are emitted here.
template class omi_SingletonBase<mrfG_MeshRefinerToolsetGui>;
template class omi_Singleton<mrfG_MeshRefinerToolsetGui>;

namespace {
const mmgG_ModeInstaller::ModeTypeEnm PROCEDURE = mmgG_ModeInstaller::ModeType_Procedure;
}

// A new procedure needs a slot member, a row and a matching REMOTE_COUNT; its place here decides
// when it is installed and removed.
const mrfG_MeshRefinerToolsetGui::InstallerTable::Row mrfG_MeshRefinerToolsetGui::remoteRows[REMOTE_COUNT] = {
    {"mrfK_RefinePartMeshProc", PROCEDURE, &mrfG_MeshRefinerToolsetGui::refinePartMeshInstaller},
    {"mrfK_OrphanTetMeshProc", PROCEDURE, &mrfG_MeshRefinerToolsetGui::orphanTetMeshInstaller},
    {"mrfK_SetGlobalSizeProc", PROCEDURE, &mrfG_MeshRefinerToolsetGui::setGlobalSizeInstaller},
    {"mrfK_RemoveGlobalSizeProc", PROCEDURE, &mrfG_MeshRefinerToolsetGui::removeGlobalSizeInstaller},
    {"mrfK_OrphanMeshCleanProc", PROCEDURE, &mrfG_MeshRefinerToolsetGui::orphanMeshCleanInstaller},
};

const mrfG_MeshRefinerToolsetGui::InstallerTable mrfG_MeshRefinerToolsetGui::remoteInstallers(remoteRows);

// The local mode first, then the five procedures in table order (a slot built before a
// failure goes with its member).
mrfG_MeshRefinerToolsetGui::mrfG_MeshRefinerToolsetGui()
    : KUIToolsetGui("Mesh Refiner"),
      localInstaller("mrfG_MeshRefinerForm", mmgG_ModeInstaller::ModeType_Local, nullptr, nullptr, nullptr, nullptr) {
  remoteInstallers.installAll(*this);
}

// The procedures last to first, then the local mode as a member.
mrfG_MeshRefinerToolsetGui::~mrfG_MeshRefinerToolsetGui() { remoteInstallers.removeAll(*this); }

void mrfG_MeshRefinerToolsetGui::activate() {
  // Only the remote procedures are switched; localInstaller is not touched.
  remoteInstallers.forEach(*this, [](mmgG_RemoteModeInstaller& installer) { installer.activate(); });
}

void mrfG_MeshRefinerToolsetGui::deactivate() {
  remoteInstallers.forEach(*this, [](mmgG_RemoteModeInstaller& installer) { installer.deactivate(); });
}

mmgG_RemoteModeInstaller* mrfG_MeshRefinerToolsetGui::findInstaller(const char* procedure) {
  return remoteInstallers.find(*this, procedure);
}
