#include "editmesh/edtG_EditMeshForm.h"
#include "editmesh/edtG_EditMeshDB.h"
#include "editmesh/edtG_MethodChoice.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "refiner/mrfG_MeshRefinerToolsetGui.h"

#include "toolkit/KUIIntTarget.h"

#include <new>

// No messages of its own: everything goes to KUIForm.
FXIMPLEMENT(edtG_EditMeshForm, KUIForm, nullptr, 0)

namespace {
FXint valueOf(const KUIIntTarget* target) { return target ? target->getValue() : 0; }
}

edtG_EditMeshForm::edtG_EditMeshForm() = default;

edtG_EditMeshForm::edtG_EditMeshForm(KUIGuiObjectManager* owner) : KUIForm(owner) {
  categoryTarget = new (std::nothrow) KUIIntTarget(1);
  nodeMethodTarget = new (std::nothrow) KUIIntTarget(1);
  elementMethodTarget = new (std::nothrow) KUIIntTarget(1);
  meshMethodTarget = new (std::nothrow) KUIIntTarget(1);
  refinementMethodTarget = new (std::nothrow) KUIIntTarget(1);
}

edtG_EditMeshForm::~edtG_EditMeshForm() {
  // The dialogs' widgets point at the targets: they go first.
  destroyDialogs();
  delete categoryTarget;
  delete nodeMethodTarget;
  delete elementMethodTarget;
  delete meshMethodTarget;
  delete refinementMethodTarget;
}

KUIDialog* edtG_EditMeshForm::createFirstDialog() {
  try {
    return new edtG_EditMeshDB(this);
  } catch (...) {
    return nullptr;  // no dialog: the activation shows nothing
  }
}

bool edtG_EditMeshForm::issueCommands() {
  try {
    edtG_EditMeshToolsetGui& editMesh = omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
    mrfG_MeshRefinerToolsetGui& refiner = omi_Singleton<mrfG_MeshRefinerToolsetGui>::Instance();
    edtG_MethodChoice choice =
        edtG_MethodChoice::choose(restrictedMethods, valueOf(categoryTarget), valueOf(nodeMethodTarget),
                                  valueOf(elementMethodTarget), valueOf(meshMethodTarget),
                                  valueOf(refinementMethodTarget));
    mmgG_RemoteModeInstaller* installer = nullptr;
    if (choice.toolset == edtG_MethodChoice::EDIT_MESH_TOOLSET) installer = editMesh.findInstaller(choice.procedure);
    if (choice.toolset == edtG_MethodChoice::MESH_REFINER_TOOLSET) installer = refiner.findInstaller(choice.procedure);
    if (installer) installer->start();
  } catch (...) {
    // The chooser rejects nothing: a start that failed in the host still ends the commit.
  }
  deactivateIfNeeded();
  return true;
}
