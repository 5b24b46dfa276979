/*
 * Puts the module into the known states the benchmarks start from, on top of a count of
 * initializations shared by all the functions here. up() starts the module when that count is 0
 * and otherwise returns the existing toolset; the reset functions go through up(), so they work
 * whether or not the module is running. They close the form first, then set its values, then drain
 * the event queue.
 */
#include "BenchModule.h"

#include "editmesh/edtG_EditMeshForm.h"
#include "elemtip/edtG_CreateElemTipForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "session/sesG_SessionState.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIIntTarget.h"
#include "values/omu_PrimTuple.h"

#include <cstdio>

namespace {
int libraries = 0;

void setValue(KUIIntTarget* target, int value) {
  if (target) target->setValue(value);
}
}  // namespace

edtG_EditMeshToolsetGui& BenchModule::start(FXComposite* menuPane) {
  edtG_initialize(libraries);
  edtG_EditMeshToolsetGui& toolset = omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  toolset.createMenuItems(menuPane);
  toolset.activate();
  return toolset;
}

edtG_EditMeshToolsetGui& BenchModule::up() {
  if (libraries == 0) return start(nullptr);
  return omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
}

void BenchModule::down() {
  // The instance pointer is tested directly, so a toolset that was never made is skipped.
  // Deactivation comes before finalization.
  if (edtG_EditMeshToolsetGui* toolset = omi_SingletonBase<edtG_EditMeshToolsetGui>::instance) toolset->deactivate();
  if (libraries > 0) edtG_finalize(libraries);
  KUIApp::getKUIApp()->drainEvents();
}

void BenchModule::resetChooser(bool restricted) {
  edtG_EditMeshForm* form = up().getEditMeshForm();
  sesG_SessionState::Instance().SetDisplayedType(restricted ? "Assembly" : "Part");
  // An unrestricted reset gives "Part" with an orphan mesh, a restricted one "Assembly" without.
  sesG_SessionState::Instance().SetCurrentPartIsOrphanMesh(!restricted);
  if (form->isActive()) form->deactivate();
  form->setRestrictedMethods(restricted);
  for (KUIIntTarget* target : {form->getCategoryTarget(), form->getNodeMethodTarget(), form->getElementMethodTarget(),
                               form->getMeshMethodTarget(), form->getRefinementMethodTarget()})
    setValue(target, 1);
  KUIApp::getKUIApp()->drainEvents();
}

void BenchModule::resetTip(int n) {
  edtG_CreateElemTipForm* form = up().getCreateElemTipForm();
  if (form->isActive()) form->deactivate();
  form->setTipNumber(n);
  KUIApp::getKUIApp()->drainEvents();
}

omu_PrimTuple BenchModule::editNodesData() {
  // Fourteen values follow: 3 integers, 6 reals and 5 integers.
  omu_PrimTuple t('(', 14);
  t.Put(0);
  t.Put(3);
  t.Put(7);
  for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) t.Put(v);
  t.Put(4);
  t.Put(2);
  t.Put(1);
  t.Put(0);
  t.Put(0);
  return t;
}
