#include "editmesh/edtG_EditMeshForm.h"
#include "editmesh/edtG_EditMeshDB.h"
#include "editmesh/edtG_MethodChoice.h"
#include "refiner/mrfG_MeshRefinerToolsetGui.h"

#include "modes/mmgG_ModeInstaller.h"
#include "toolkit/KUIIntTarget.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIToolsetGui.h"

#include <exception>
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

// A chooser that cannot be built is reported, and the menu entry can be tried again.
KUIDialog* edtG_EditMeshForm::createFirstDialog() {
  try {
    return new edtG_EditMeshDB(this);
  } catch (const std::exception& e) {
    report(nullptr, atr_String::Format("The Edit Mesh dialog could not be opened:\n%s", e.what()));
  } catch (...) {
    report(nullptr, atr_String::Format("The Edit Mesh dialog could not be opened:\n%s", "unknown failure"));
  }
  return nullptr;
}

// The procedure starts through the installer its toolset registered with the mode manager:
// the Edit Mesh procedures' toolset is this form's owner, the Mesh Refiner toolset is made here
// on the first commit. A start that failed in the host is reported and keeps the chooser open
// with its choice.
bool edtG_EditMeshForm::issueCommands() {
  try {
    mrfG_MeshRefinerToolsetGui& refiner = omi_Singleton<mrfG_MeshRefinerToolsetGui>::Instance();
    edtG_MethodChoice choice =
        edtG_MethodChoice::choose(restrictedMethods, valueOf(categoryTarget), valueOf(nodeMethodTarget),
                                  valueOf(elementMethodTarget), valueOf(meshMethodTarget),
                                  valueOf(refinementMethodTarget));
    const KUIToolsetGui* holder = nullptr;
    if (choice.toolset == edtG_MethodChoice::EDIT_MESH_TOOLSET) holder = dynamic_cast<KUIToolsetGui*>(getOwner());
    if (choice.toolset == edtG_MethodChoice::MESH_REFINER_TOOLSET) holder = &refiner;
    mmgG_ModeInstaller* installer =
        holder ? mmgG_ModeInstaller::Find(choice.procedure, holder->getName().text()) : nullptr;
    if (installer) installer->start();
  } catch (const std::exception& e) {
    report(currentDialog(), atr_String::Format("The chosen procedure could not be started:\n%s", e.what()));
    return false;
  } catch (...) {
    report(currentDialog(), atr_String::Format("The chosen procedure could not be started:\n%s", "unknown failure"));
    return false;
  }
  deactivateIfNeeded();
  return true;
}

// Shows the error; a message that cannot be shown either is dropped, never thrown into FOX.
void edtG_EditMeshForm::report(FXWindow* owner, const atr_String& text) {
  try {
    KUIMessageDialog::error(owner, text, nullptr, 0);
  } catch (...) {
  }
}
