/*
 * Drives the offset dialogs from end to end without a real procedure: a start helper pushes a
 * mode, hands the form its flags and activates it, and the action helpers then work the widgets by
 * alias path. What comes out is read from two records, the kernel's events and the message texts.
 * The session, mode stack, toolsets and region lists are singletons shared by the whole process,
 * so set-up and tear-down both reset state to keep one test from leaking into the next.
 */
#ifndef OFFSETFIXTURE_H
#define OFFSETFIXTURE_H

#include "ActingKernel.h"
#include "automation/KUIInputDriver.h"
#include "zor_test_support.h"
#include "MessageWatch.h"

#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"
#include "offset/edtG_OffsetMeshDB.h"
#include "offset/edtG_OffsetMeshForm.h"
#include "offset/edtG_OffsetShellMeshDB.h"
#include "offset/edtG_WarningWithBackupDB.h"

#include "modes/mmgG_ModeStack.h"
#include "regions/rgnG_RegionToolsetGui.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUITextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The module initialized with its toolset and offset form, a recording kernel, a session
// showing "Model-A" whose region lists the tests fill, and the texts of every message dialog.
class OffsetFixture : public ::testing::Test {
protected:
  static constexpr const char* SOLID = "edtG_OffsetMeshDB/";
  static constexpr const char* SHELL = "edtG_OffsetShellMeshDB/";
  static constexpr const char* MODEL = "Model-A";

  void SetUp() override {
    sesG_SessionState::Instance().Reset();
    sesG_SessionState::Instance().SetModelName(MODEL);
    omi_Singleton<rgnG_RegionToolsetGui>::Instance().Clear();
    // Watching starts before the module is initialized, so a message raised during initialization
    // is recorded too.
    messageWatch.start([this](const KUIMessageDialog& d) { messages.push_back(d.getText().text()); });
    edtG_initialize(count);
    toolset = &omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
    form = toolset->getOffsetMeshForm();
    // A failure here skips the test body, but TearDown still runs, so it must not rely on form.
    ASSERT_NE(form, nullptr);
  }
  void TearDown() override {
    // Dialogs still up are answered while the module and the watch are both in place.
    closeMessages();
    edtG_finalize(count);
    messageWatch.stop();
    mmgG_ModeStack::Instance().Clear();
    omi_Singleton<rgnG_RegionToolsetGui>::Instance().Clear();
    sesG_SessionState::Instance().Reset();
    settle();
  }

  static omu_PrimTuple flags(bool solid, bool noDirection, bool sharpEdges) {
    omu_PrimTuple t('(', 3);
    t.Put(solid);
    t.Put(noDirection);
    t.Put(sharpEdges);
    return t;
  }

  // What the procedure does: its mode on the stack, its data in the form, the form activated.
  KUIDialog* start(const omu_PrimTuple& data, const char* procedure) {
    mmgG_ModeStack::Instance().Push(procedure);
    // The data goes in before the activation, so that the form starts with these flags and not
    // with those of an earlier start.
    form->procedureData = data;
    form->handle(nullptr, FXSEL(SEL_COMMAND, 0), nullptr);
    settle();
    return form->currentDialog();
  }
  edtG_OffsetMeshDB* openSolid(bool noDirection = false, bool sharpEdges = false) {
    KUIDialog* d = start(flags(true, noDirection, sharpEdges), edtG_OffsetMeshDB::PROCEDURE);
    // The cast gives null when the form's current dialog is of the other kind, so callers check
    // the result before using it.
    return dynamic_cast<edtG_OffsetMeshDB*>(d);
  }
  edtG_OffsetShellMeshDB* openShell(bool noDirection = false, bool sharpEdges = false) {
    KUIDialog* d = start(flags(false, noDirection, sharpEdges), edtG_OffsetShellMeshDB::PROCEDURE);
    return dynamic_cast<edtG_OffsetShellMeshDB*>(d);
  }

  template <class T>
  static T* widget(const std::string& path) {
    return dynamic_cast<T*>(KUIAliasMap::instance()->resolve(path));
  }
  static KUITextField* field(const std::string& path) { return widget<KUITextField>(path); }
  static FXCheckButton* check(const std::string& path) { return widget<FXCheckButton>(path); }

  // The user's actions, by alias path.
  static void type(const std::string& path, const std::string& text) {
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but carries
    // on.
    ASSERT_TRUE(KUIInputDriver::typeInto(path, text)) << path;
    settle();
  }
  static void tick(const std::string& path, bool on) {
    ASSERT_TRUE(KUIInputDriver::tick(path, on)) << path;
    settle();
  }
  static void choose(const std::string& path) {
    ASSERT_TRUE(KUIInputDriver::pressRadio(path)) << path;
    settle();
  }
  static void press(const std::string& path) {
    ASSERT_TRUE(KUIInputDriver::press(path)) << path;
    settle();
  }
  // Answers every message dialog still up with its OK.
  static void closeMessages() {
    while (KUIMessageDialog::shownCount() > 0)
      if (!KUIInputDriver::answerMessage("OK")) break;
    settle();
  }

  // The replies that reached the kernel.
  std::vector<std::string> replies() const {
    std::vector<std::string> out;
    for (const std::string& e : kernel.events)
      if (e.compare(0, 6, "reply ") == 0) out.push_back(e);
    return out;
  }
  // The tuple as the log writes it: strings in double quotes.
  static std::string commit(std::string tuple) {
    // Every single quote is turned, so 'OffsetElements-1' becomes "OffsetElements-1" and an empty
    // '' becomes ""; a name with an apostrophe of its own would be changed as well.
    for (char& c : tuple)
      if (c == '\'') c = '"';
    return "reply edtG_OffsetMeshForm 57 " + tuple;
  }
  static std::string sharpEdgeRequest() { return "reply edtG_OffsetMeshForm 61 (7)"; }

  // Returned by reference, so a name a test adds goes into the toolset's own list for the model.
  static rgnG_NameList& sets() { return omi_Singleton<rgnG_RegionToolsetGui>::Instance().SetNamesOf(MODEL); }
  static rgnG_NameList& surfaces() { return omi_Singleton<rgnG_RegionToolsetGui>::Instance().SurfaceNamesOf(MODEL); }

  ActingKernel kernel;
  int count = 0;
  edtG_EditMeshToolsetGui* toolset = nullptr;
  edtG_OffsetMeshForm* form = nullptr;
  std::vector<std::string> messages;
  // Declared after messages and so destroyed before it, as the watch's callback writes to that
  // list.
  MessageWatch messageWatch;
};

#endif
