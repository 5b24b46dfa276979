#ifndef EDITMESHFIXTURE_H
#define EDITMESHFIXTURE_H

#include "RecordingKernel.h"
#include "automation/KUIInputDriver.h"
#include "zor_test_support.h"

#include "editmesh/edtG_EditMeshDB.h"
#include "editmesh/edtG_EditMeshForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIIntTarget.h"
#include "modes/mmgG_ModeStack.h"
#include "session/sesG_SessionState.h"

#include <gtest/gtest.h>

// The module initialized, its Edit Mesh toolset and form, a recording kernel, and a
// session whose current viewport shows an orphan-mesh part (the full method set).
class EditMeshFixture : public ::testing::Test {
protected:
  void SetUp() override {
    display("Part", true);
    edtG_initialize(count);
    toolset = &omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
    form = toolset->getEditMeshForm();
    ASSERT_NE(form, nullptr);
  }
  void TearDown() override {
    edtG_finalize(count);
    mmgG_ModeStack::Instance().Clear();
    sesG_SessionState::Instance().Reset();
  }

  // Runs the toolkit's updates and every event pending, so none pile up between tests.
  static void settleAll() {
    settle();
  }

  // What the current viewport displays, and the current part's orphan-mesh flag.
  static void display(const char* type, bool orphanMesh) {
    sesG_SessionState::Instance().SetDisplayedType(type);
    sesG_SessionState::Instance().SetCurrentPartIsOrphanMesh(orphanMesh);
  }

  // Opens the chooser as the menu entry and the tool button do; the dialog now shown.
  edtG_EditMeshDB* open() {
    form->handle(nullptr, FXSEL(SEL_COMMAND, 0), nullptr);
    settleAll();
    return dynamic_cast<edtG_EditMeshDB*>(form->currentDialog());
  }

  template <class T>
  static T* widget(const char* path) {
    return dynamic_cast<T*>(KUIAliasMap::instance()->resolve(path));
  }

  // The five target values: category, node, element, mesh, refinement.
  std::vector<int> values() const {
    return {form->getCategoryTarget()->getValue(), form->getNodeMethodTarget()->getValue(),
            form->getElementMethodTarget()->getValue(), form->getMeshMethodTarget()->getValue(),
            form->getRefinementMethodTarget()->getValue()};
  }
  void setValues(const std::vector<int>& v) {
    form->getCategoryTarget()->setValue(v.at(0));
    form->getNodeMethodTarget()->setValue(v.at(1));
    form->getElementMethodTarget()->setValue(v.at(2));
    form->getMeshMethodTarget()->setValue(v.at(3));
    form->getRefinementMethodTarget()->setValue(v.at(4));
  }

  RecordingKernel kernel;
  int count = 0;
  edtG_EditMeshToolsetGui* toolset = nullptr;
  edtG_EditMeshForm* form = nullptr;
};

#endif
