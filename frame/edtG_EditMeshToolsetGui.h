#ifndef EDTG_EDITMESHTOOLSETGUI_H
#define EDTG_EDITMESHTOOLSETGUI_H

#include "frame/edtG_Export.h"
#include "frame/edtG_ModeFactory.h"

#include "toolkit/KUIToolsetGui.h"
#include "modes/mmgG_RemoteModeInstaller.h"
#include "values/omi_Singleton.h"

class edtG_EditMeshForm;
class edtG_CreateElemTipForm;
class edtG_EditNodesForm;
class edtG_OffsetMeshForm;
class edtG_EditMeshToolsetGui;

// The singleton's accessor, constructor and pointer are entry points of the module.
extern template class EDTG_EXPORT omi_SingletonBase<edtG_EditMeshToolsetGui>;
extern template class EDTG_EXPORT omi_Singleton<edtG_EditMeshToolsetGui>;

// The Edit Mesh toolset: registers the mesh-editing kernel procedures and the mode
// factory "edt", owns the module's forms, and puts "&Edit..." in the host's menu and a
// button in its toolbox.
class edtG_EditMeshToolsetGui : public KUIToolsetGui, public omi_SingletonBase<edtG_EditMeshToolsetGui> {
  friend class omi_Singleton<edtG_EditMeshToolsetGui>;

public:
  EDTG_EXPORT ~edtG_EditMeshToolsetGui() override;

  EDTG_EXPORT void createMenuItems(FXComposite* menuPane);
  EDTG_EXPORT KUIForm* getForm(const FXString& name) override;
  EDTG_EXPORT void activate() override;
  EDTG_EXPORT void deactivate() override;

  // The installer of a kernel procedure of this toolset, or null.
  mmgG_RemoteModeInstaller* findInstaller(const char* procedure);

  const edtG_ModeFactory& getModeFactory() const { return modeFactory; }
  edtG_EditMeshForm* getEditMeshForm() const { return editMeshForm; }
  edtG_CreateElemTipForm* getCreateElemTipForm() const { return createElemTipForm; }
  edtG_OffsetMeshForm* getOffsetMeshForm() const { return offsetMeshForm; }
  FXIcon* getToolboxIcon() const { return toolboxIcon; }

  static const int INSTALLER_COUNT = 16;
  // The procedure names, in registration order.
  static const char* const procedureNames[INSTALLER_COUNT];

protected:
  EDTG_EXPORT edtG_EditMeshToolsetGui();

private:
  void buildToolbox();

  edtG_ModeFactory modeFactory;
  edtG_EditMeshForm* editMeshForm = nullptr;
  edtG_CreateElemTipForm* createElemTipForm = nullptr;
  edtG_EditNodesForm* editNodesForm = nullptr;
  edtG_OffsetMeshForm* offsetMeshForm = nullptr;
  FXIcon* toolboxIcon = nullptr;
  mmgG_RemoteModeInstaller createNodeInstaller;
  mmgG_RemoteModeInstaller editNodeInstaller;
  mmgG_RemoteModeInstaller deleteNodeInstaller;
  mmgG_RemoteModeInstaller adjustMidSideNodeInstaller;
  mmgG_RemoteModeInstaller createElementInstaller;
  mmgG_RemoteModeInstaller flipNormalInstaller;
  mmgG_RemoteModeInstaller deleteElementInstaller;
  mmgG_RemoteModeInstaller collapseEdgeInstaller;
  mmgG_RemoteModeInstaller splitQuadInstaller;
  mmgG_RemoteModeInstaller mergeTrisInstaller;
  mmgG_RemoteModeInstaller mergeNodesInstaller;
  mmgG_RemoteModeInstaller swapDiagonalInstaller;
  mmgG_RemoteModeInstaller orientMeshInstaller;
  mmgG_RemoteModeInstaller splitEdgeInstaller;
  mmgG_RemoteModeInstaller offsetSolidMeshInstaller;
  mmgG_RemoteModeInstaller offsetShellMeshInstaller;
};

#endif
