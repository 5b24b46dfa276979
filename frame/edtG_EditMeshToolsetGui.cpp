#include "frame/edtG_EditMeshToolsetGui.h"

#include "editmesh/edtG_EditMeshForm.h"
#include "elemtip/edtG_CreateElemTipForm.h"
#include "elemtip/edtG_ToolboxIcon.h"
#include "offset/edtG_OffsetMeshForm.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIForm.h"
#include "toolkit/KUIMenuCommand.h"
#include "toolkit/KUIToolButton.h"
#include "toolkit/KUIToolboxGroup.h"
#include "values/atr_String.h"
#include "modes/mmgG_ModeFactory.h"

#include <cstdio>
#include <new>

template class omi_SingletonBase<edtG_EditMeshToolsetGui>;
template class omi_Singleton<edtG_EditMeshToolsetGui>;

const char* const edtG_EditMeshToolsetGui::procedureNames[INSTALLER_COUNT] = {
    "edtK_CreateNode",   "edtK_EditNode",      "edtK_DeleteNode",   "edtK_AdjustMidSideNode",
    "edtK_CreateElement", "edtK_FlipNormal",   "edtK_DeleteElement", "edtK_CollapseEdge",
    "edtK_SplitQuad",    "edtK_MergeTris",     "edtK_MergeNodes",   "edtK_SwapDiagonal",
    "edtK_OrientMesh",   "edtK_SplitEdge",     "edtK_OffsetSolidMesh", "edtK_OffsetShellMesh",
};

namespace {
const mmgG_ModeInstaller::ModeTypeEnm PROCEDURE = static_cast<mmgG_ModeInstaller::ModeTypeEnm>(0);
}

#define EDTG_INSTALLER(i) procedureNames[i], PROCEDURE, nullptr, nullptr, nullptr, nullptr

edtG_EditMeshToolsetGui::edtG_EditMeshToolsetGui()
    : KUIToolsetGui("Mesh Editor"),
      createNodeInstaller(EDTG_INSTALLER(0)),
      editNodeInstaller(EDTG_INSTALLER(1)),
      deleteNodeInstaller(EDTG_INSTALLER(2)),
      adjustMidSideNodeInstaller(EDTG_INSTALLER(3)),
      createElementInstaller(EDTG_INSTALLER(4)),
      flipNormalInstaller(EDTG_INSTALLER(5)),
      deleteElementInstaller(EDTG_INSTALLER(6)),
      collapseEdgeInstaller(EDTG_INSTALLER(7)),
      splitQuadInstaller(EDTG_INSTALLER(8)),
      mergeTrisInstaller(EDTG_INSTALLER(9)),
      mergeNodesInstaller(EDTG_INSTALLER(10)),
      swapDiagonalInstaller(EDTG_INSTALLER(11)),
      orientMeshInstaller(EDTG_INSTALLER(12)),
      splitEdgeInstaller(EDTG_INSTALLER(13)),
      offsetSolidMeshInstaller(EDTG_INSTALLER(14)),
      offsetShellMeshInstaller(EDTG_INSTALLER(15)) {
  omi_Singleton<mmgG_ModeFactory>::Instance().RegisterFactory(cow_String("edt"), &modeFactory);
  // The forms are created here, each with this toolset as owner; a failed allocation leaves null.
  editMeshForm = new (std::nothrow) edtG_EditMeshForm(this);
  createElemTipForm = new (std::nothrow) edtG_CreateElemTipForm(this);
  offsetMeshForm = new (std::nothrow) edtG_OffsetMeshForm(this);
  buildToolbox();
}

#undef EDTG_INSTALLER

void edtG_EditMeshToolsetGui::buildToolbox() {
  KUIToolboxGroup* group = new KUIToolboxGroup(this);
  KUIAliasMap::instance()->setPrefix(group, "Edit Mesh Toolbox");
  toolboxIcon = new (std::nothrow) FXXPMIcon(KUIApp::getKUIApp(), edtG_toolboxIconXpm);
  KUIToolButton* button = new KUIToolButton(group, atr_String::Format("%s", "\tEdit Mesh"), toolboxIcon,
                                            editMeshForm, 0, true);
  KUIAliasMap::instance()->setName(button, "Edit Mesh");
}

edtG_EditMeshToolsetGui::~edtG_EditMeshToolsetGui() {
  delete createElemTipForm;
  createElemTipForm = nullptr;
  delete offsetMeshForm;
  offsetMeshForm = nullptr;
  delete editMeshForm;
  editMeshForm = nullptr;
  delete toolboxIcon;
  toolboxIcon = nullptr;
  // The installers go next, last to first, then the mode factory and the toolkit base.
}

void edtG_EditMeshToolsetGui::createMenuItems(FXComposite* menuPane) {
  if (!menuPane) return;
  KUIMenuCommand* command = new KUIMenuCommand(this, menuPane, atr_String::Format("%s", "&Edit..."), nullptr,
                                               editMeshForm, 0);
  KUIAliasMap::instance()->setName(command, "Edit Mesh Tools");
}

KUIForm* edtG_EditMeshToolsetGui::getForm(const FXString& name) {
  int number = 0;
  if (std::sscanf(name.text(), "edtG_CreateElemTipForm%d", &number) == 1) {
    if (createElemTipForm) createElemTipForm->setTipNumber(number);
    return createElemTipForm;
  }
  return KUIGuiObjectManager::getForm(name);
}

void edtG_EditMeshToolsetGui::activate() { modeFactory.setActivated(true); }

void edtG_EditMeshToolsetGui::deactivate() { modeFactory.setActivated(false); }

mmgG_RemoteModeInstaller* edtG_EditMeshToolsetGui::findInstaller(const char* procedure) {
  mmgG_RemoteModeInstaller* all[INSTALLER_COUNT] = {
      &createNodeInstaller,   &editNodeInstaller,      &deleteNodeInstaller,   &adjustMidSideNodeInstaller,
      &createElementInstaller, &flipNormalInstaller,   &deleteElementInstaller, &collapseEdgeInstaller,
      &splitQuadInstaller,    &mergeTrisInstaller,     &mergeNodesInstaller,   &swapDiagonalInstaller,
      &orientMeshInstaller,   &splitEdgeInstaller,     &offsetSolidMeshInstaller, &offsetShellMeshInstaller,
  };
  if (!procedure) return nullptr;
  for (mmgG_RemoteModeInstaller* installer : all)
    if (installer->Name().Str() == procedure) return installer;
  return nullptr;
}
