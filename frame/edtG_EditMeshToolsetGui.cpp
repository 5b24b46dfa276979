/*
 * Builds a toolset in its constructor: the mode factory is registered, the installers are set up
 * from a static table, and the forms are made before the toolbox button that targets one of them.
 * tearDown() releases the forms, the icon and the installers, for the destructor as well as for a
 * construction that fails. In between, the host reaches the forms through the menu command, the
 * button and getForm(), while activate() and deactivate() switch the mode factory.
 */
#include "frame/edtG_EditMeshToolsetGui.h"

#include "editmesh/edtG_EditMeshForm.h"
#include "editnodes/edtG_EditNodesForm.h"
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

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

// The header declares these instantiations extern, so other sources do not generate them and rely
// on the definitions made here. Without these two lines their references would not link.
template class omi_SingletonBase<edtG_EditMeshToolsetGui>;
template class omi_Singleton<edtG_EditMeshToolsetGui>;

namespace {
const mmgG_ModeInstaller::ModeTypeEnm PROCEDURE = mmgG_ModeInstaller::ModeType_Procedure;
}

// Each row ties a procedure name to a pointer to the member slot that holds its installer. The
// table is thus shared and static, while the slots belong to the toolset object passed to it. A
// new procedure needs a slot member, a row here and a higher INSTALLER_COUNT; too many rows for
// the count do not compile.
const edtG_EditMeshToolsetGui::InstallerTable::Row edtG_EditMeshToolsetGui::installerRows[INSTALLER_COUNT] = {
    {"edtK_CreateNode", PROCEDURE, &edtG_EditMeshToolsetGui::createNodeInstaller},
    {"edtK_EditNode", PROCEDURE, &edtG_EditMeshToolsetGui::editNodeInstaller},
    {"edtK_DeleteNode", PROCEDURE, &edtG_EditMeshToolsetGui::deleteNodeInstaller},
    {"edtK_AdjustMidSideNode", PROCEDURE, &edtG_EditMeshToolsetGui::adjustMidSideNodeInstaller},
    {"edtK_CreateElement", PROCEDURE, &edtG_EditMeshToolsetGui::createElementInstaller},
    {"edtK_FlipNormal", PROCEDURE, &edtG_EditMeshToolsetGui::flipNormalInstaller},
    {"edtK_DeleteElement", PROCEDURE, &edtG_EditMeshToolsetGui::deleteElementInstaller},
    {"edtK_CollapseEdge", PROCEDURE, &edtG_EditMeshToolsetGui::collapseEdgeInstaller},
    {"edtK_SplitQuad", PROCEDURE, &edtG_EditMeshToolsetGui::splitQuadInstaller},
    {"edtK_MergeTris", PROCEDURE, &edtG_EditMeshToolsetGui::mergeTrisInstaller},
    {"edtK_MergeNodes", PROCEDURE, &edtG_EditMeshToolsetGui::mergeNodesInstaller},
    {"edtK_SwapDiagonal", PROCEDURE, &edtG_EditMeshToolsetGui::swapDiagonalInstaller},
    {"edtK_OrientMesh", PROCEDURE, &edtG_EditMeshToolsetGui::orientMeshInstaller},
    {"edtK_SplitEdge", PROCEDURE, &edtG_EditMeshToolsetGui::splitEdgeInstaller},
    {"edtK_OffsetSolidMesh", PROCEDURE, &edtG_EditMeshToolsetGui::offsetSolidMeshInstaller},
    {"edtK_OffsetShellMesh", PROCEDURE, &edtG_EditMeshToolsetGui::offsetShellMeshInstaller},
};

// Stays below the rows it is built from, as static objects of one source that need run-time
// initialization are set up in order of definition.
const edtG_EditMeshToolsetGui::InstallerTable edtG_EditMeshToolsetGui::installers(installerRows);

// The factory is registered before the installers are built; a construction that fails
// part way frees what it made before the exception leaves (no destructor runs then).
edtG_EditMeshToolsetGui::edtG_EditMeshToolsetGui() : KUIToolsetGui("Mesh Editor") {
  // The factory receives the address of a member, which is already constructed when this body
  // starts.
  omi_Singleton<mmgG_ModeFactory>::Instance().RegisterFactory(cow_String("edt"), &modeFactory);
  try {
    installers.installAll(*this);
    // Must come before buildToolbox(), which passes editMeshForm to the button as its target; in
    // the other order the button would get null.
    buildForms();
    buildToolbox();
  } catch (...) {
    tearDown();
    throw;
  }
}

// Each form with this toolset as owner; a failed allocation leaves its member null. The
// edit nodes and offset forms join here, in that order, after the tip form.
void edtG_EditMeshToolsetGui::buildForms() {
  // Only a failed allocation gives null. An exception thrown by a form's own constructor still
  // ends in the catch block of the toolset's constructor.
  editMeshForm = new (std::nothrow) edtG_EditMeshForm(this);
  createElemTipForm = new (std::nothrow) edtG_CreateElemTipForm(this);
  editNodesForm = new (std::nothrow) edtG_EditNodesForm(this);
  offsetMeshForm = new (std::nothrow) edtG_OffsetMeshForm(this);
}

void edtG_EditMeshToolsetGui::buildToolbox() {
  KUIToolboxGroup* group = new KUIToolboxGroup(this);
  KUIAliasMap::instance()->setPrefix(group, "Edit Mesh Toolbox");
  toolboxIcon = new (std::nothrow) FXXPMIcon(KUIApp::getKUIApp(), edtG_toolboxIconXpm);
  // In FOX the text after the first tab is the tool tip, so the button shows only its icon and
  // "Edit Mesh" appears as the tip.
  KUIToolButton* button = new KUIToolButton(group, atr_String::Format("%s", "\tEdit Mesh"), toolboxIcon,
                                            editMeshForm, 0, true);
  KUIAliasMap::instance()->setName(button, "Edit Mesh");
}

// The forms and the icon, then the installers last to first; the mode factory and the
// toolkit base follow as members and base.
void edtG_EditMeshToolsetGui::tearDown() {
  // Deleting null does nothing, so this also works when construction stopped before some of the
  // forms were made.
  delete createElemTipForm;
  createElemTipForm = nullptr;
  delete editNodesForm;
  editNodesForm = nullptr;
  delete offsetMeshForm;
  offsetMeshForm = nullptr;
  delete editMeshForm;
  editMeshForm = nullptr;
  delete toolboxIcon;
  toolboxIcon = nullptr;
  installers.removeAll(*this);
}

edtG_EditMeshToolsetGui::~edtG_EditMeshToolsetGui() { tearDown(); }

void edtG_EditMeshToolsetGui::createMenuItems(FXComposite* menuPane) {
  if (!menuPane) return;
  // Targets the same form as the toolbox button, so both ways in lead to one edit mesh form.
  KUIMenuCommand* command = new KUIMenuCommand(this, menuPane, atr_String::Format("%s", "&Edit..."), nullptr,
                                               editMeshForm, 0);
  KUIAliasMap::instance()->setName(command, "Edit Mesh Tools");
}

// "edtG_CreateElemTipForm" then a decimal number read as %d reads it (leading blanks, a sign,
// anything after the digits ignored), but one that does not fit an int reads as 0.
bool edtG_EditMeshToolsetGui::readTipNumber(const char* name, int& number) {
  static const char prefix[] = "edtG_CreateElemTipForm";
  // sizeof counts the closing null character, which must not take part in the comparison; 22
  // characters remain.
  const size_t prefixLength = sizeof(prefix) - 1;
  if (!name || std::strncmp(name, prefix, prefixLength) != 0) return false;
  const char* digits = name + prefixLength;
  while (std::isspace(static_cast<unsigned char>(*digits))) ++digits;
  // Steps over one sign only to check that a digit follows. The bare prefix, or a sign alone,
  // gives false, and getForm() then treats the name as an ordinary one.
  const char* first = digits + (*digits == '+' || *digits == '-');
  if (!std::isdigit(static_cast<unsigned char>(*first))) return false;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good number read as 0.
  errno = 0;
  long value = std::strtol(digits, nullptr, 10);
  // Both tests are needed because the size of long depends on the platform. 3000000000 fits a
  // 64-bit long but exceeds the int maximum of 2147483647, while a 32-bit long reports ERANGE;
  // either way the number becomes 0 and the name still counts as a tip name.
  bool fits = errno != ERANGE && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
  number = fits ? static_cast<int>(value) : 0;
  return true;
}

KUIForm* edtG_EditMeshToolsetGui::getForm(const FXString& name) {
  int number = 0;
  // "edtG_CreateElemTipForm7" stores 7 in the one tip form and returns that form. If the form
  // could not be allocated the answer is null, without asking the base class.
  if (readTipNumber(name.text(), number)) {
    if (createElemTipForm) createElemTipForm->setTipNumber(number);
    return createElemTipForm;
  }
  return KUIGuiObjectManager::getForm(name);
}

// Changes only the factory's state; the installers and forms stay as the constructor made them.
void edtG_EditMeshToolsetGui::activate() { modeFactory.setActivated(true); }

void edtG_EditMeshToolsetGui::deactivate() { modeFactory.setActivated(false); }

mmgG_RemoteModeInstaller* edtG_EditMeshToolsetGui::findInstaller(const char* procedure) {
  // The static table holds member pointers, so it needs this object to reach the slot.
  return installers.find(*this, procedure);
}
