#ifndef EDTG_EDITMESHTOOLSETGUI_H
#define EDTG_EDITMESHTOOLSETGUI_H

#include "frame/edtG_Export.h"
#include "frame/edtG_ModeFactory.h"

#include "toolkit/KUIToolsetGui.h"
#include "modes/mmgG_InstallerTable.h"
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
// button in its toolbox. The class is visible for its typeinfo, which a host checks casts
// and calls against; frame/edtG_exports.map keeps its other members local.
class EDTG_EXPORT edtG_EditMeshToolsetGui : public KUIToolsetGui, public omi_SingletonBase<edtG_EditMeshToolsetGui> {
  friend class omi_Singleton<edtG_EditMeshToolsetGui>;

public:
  EDTG_EXPORT ~edtG_EditMeshToolsetGui() override;

  EDTG_EXPORT void createMenuItems(FXComposite* menuPane);
  EDTG_EXPORT KUIForm* getForm(const FXString& name) override;
  EDTG_EXPORT void activate() override;
  EDTG_EXPORT void deactivate() override;

  // The picture number in a tip form name "edtG_CreateElemTipForm<n>"; false for other names.
  static bool readTipNumber(const char* name, int& number);

  // The installer of a kernel procedure of this toolset, or null.
  mmgG_RemoteModeInstaller* findInstaller(const char* procedure);

  const edtG_ModeFactory& getModeFactory() const { return modeFactory; }
  edtG_EditMeshForm* getEditMeshForm() const { return editMeshForm; }
  edtG_CreateElemTipForm* getCreateElemTipForm() const { return createElemTipForm; }
  edtG_EditNodesForm* getEditNodesForm() const { return editNodesForm; }
  edtG_OffsetMeshForm* getOffsetMeshForm() const { return offsetMeshForm; }
  FXIcon* getToolboxIcon() const { return toolboxIcon; }

  using InstallerTable = mmgG_InstallerTable<edtG_EditMeshToolsetGui>;
  using InstallerSlot = mmgG_InstallerSlot<mmgG_RemoteModeInstaller>;
  static const int INSTALLER_COUNT = 16;
  // The sixteen kernel procedures, in registration order.
  static const InstallerTable installers;

protected:
  EDTG_EXPORT edtG_EditMeshToolsetGui();

private:
  static const InstallerTable::Row installerRows[INSTALLER_COUNT];

  void buildForms();
  void buildToolbox();
  // What the destructor undoes, also after a construction that failed part way.
  void tearDown();

  edtG_ModeFactory modeFactory;
  edtG_EditMeshForm* editMeshForm = nullptr;
  edtG_CreateElemTipForm* createElemTipForm = nullptr;
  edtG_EditNodesForm* editNodesForm = nullptr;
  edtG_OffsetMeshForm* offsetMeshForm = nullptr;
  FXIcon* toolboxIcon = nullptr;
  InstallerSlot createNodeInstaller;
  InstallerSlot editNodeInstaller;
  InstallerSlot deleteNodeInstaller;
  InstallerSlot adjustMidSideNodeInstaller;
  InstallerSlot createElementInstaller;
  InstallerSlot flipNormalInstaller;
  InstallerSlot deleteElementInstaller;
  InstallerSlot collapseEdgeInstaller;
  InstallerSlot splitQuadInstaller;
  InstallerSlot mergeTrisInstaller;
  InstallerSlot mergeNodesInstaller;
  InstallerSlot swapDiagonalInstaller;
  InstallerSlot orientMeshInstaller;
  InstallerSlot splitEdgeInstaller;
  InstallerSlot offsetSolidMeshInstaller;
  InstallerSlot offsetShellMeshInstaller;
};

#endif
