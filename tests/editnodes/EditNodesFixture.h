#ifndef EDITNODESFIXTURE_H
#define EDITNODESFIXTURE_H

#include "ActingKernel.h"
#include "automation/KUIInputDriver.h"
#include "zor_test_support.h"
#include "MessageWatch.h"

#include "editnodes/edtG_EditNodeCoordsProxy.h"
#include "editnodes/edtG_EditNodesDB.h"
#include "editnodes/edtG_EditNodesForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIComboBox.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIRadioBox.h"
#include "toolkit/KUITextField.h"
#include "modes/mmgG_ModeStack.h"
#include "session/sesG_SessionState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A kernel that records replies, refuses them or acts while it takes them on demand, and answers
// the node coordinate query from one member.
class NodeQueryKernel : public ActingKernel {
public:
  bool answerMember(const omu_PrimPath& path, const cow_String& name, omu_PrimTuple* value) override {
    ++asked;
    if (!hasMember || !(path == memberPath) || name.Str() != edtG_EditNodeCoordsProxy::MEMBER) return false;
    if (value) *value = member;
    return true;
  }
  // Sets the member of a model's root assembly and announces the change.
  void publish(const std::string& model, const omu_PrimTuple& value) {
    hasMember = true;
    member = value;
    memberPath = edtG_EditNodeCoordsProxy::rootAssemblyPath(cow_String(model));
    kerC_Kernel::AnnounceChange(memberPath);
  }
  std::vector<std::string> replies() const {
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (e.compare(0, 6, "reply ") == 0) out.push_back(e.substr(25));  // after "reply edtG_EditNodesForm "
    return out;
  }

  bool hasMember = false;
  omu_PrimTuple member;
  omu_PrimPath memberPath;
  int asked = 0;
};

// The procedure's data tuple, element by element.
struct NodeData {
  int status = 0;
  int coordinates = 3;
  int variesMask = 0;
  double mins[3] = {1, 2, 3};
  double maxs[3] = {1, 2, 3};
  int nodes = 1;
  int csysKind = 0;
  int csysAvailable = 1;
  int assembly = 0;
  int noProjection = 0;

  omu_PrimTuple tuple() const {
    omu_PrimTuple t('(', 14);
    t.Put(status);
    t.Put(coordinates);
    t.Put(variesMask);
    for (double v : mins) t.Put(v);
    for (double v : maxs) t.Put(v);
    t.Put(nodes);
    t.Put(csysKind);
    t.Put(csysAvailable);
    t.Put(assembly);
    t.Put(noProjection);
    return t;
  }
};

// The module initialized, the Edit Nodes form of its toolset, a recording kernel and the
// message dialogs that come up, as "error TEXT" and "warning TEXT".
class EditNodesFixture : public ::testing::Test {
protected:
  void SetUp() override {
    sesG_SessionState::Instance().Reset();
    sesG_SessionState::Instance().SetDisplayedType("Part");
    edtG_initialize(count);
    form = omi_Singleton<edtG_EditMeshToolsetGui>::Instance().getEditNodesForm();
    ASSERT_NE(form, nullptr);
    edtG_EditNodesDB::lastProjectChoice = true;
    messageWatch.start([this](const KUIMessageDialog& d) {
      // Every message of these tests comes from the Edit Nodes dialog, its parent.
      EXPECT_EQ(d.getOwner(), form->getDialog()) << d.getText().text();
      // Errors answer nobody; the questions answer the dialog.
      EXPECT_EQ(d.getReplyTarget(), d.getKind() == KUIMessageDialog::KIND_ERROR ? nullptr : form->getDialog())
          << d.getText().text();
      if (d.getKind() == KUIMessageDialog::KIND_WARNING) {
        EXPECT_NE(d.getActionButton(KUIDialog::BUTTON_YES), nullptr);
        EXPECT_NE(d.getActionButton(KUIDialog::BUTTON_NO), nullptr);
        EXPECT_EQ(d.getActionButton(KUIDialog::BUTTON_OK), nullptr);
      }
      messages.push_back(std::string(d.getKind() == KUIMessageDialog::KIND_ERROR ? "error " : "warning ") +
                         d.getText().text());
    });
  }
  void TearDown() override {
    messageWatch.stop();
    KUIMessageDialog::releaseIcons();
    edtG_finalize(count);
    mmgG_ModeStack::Instance().Clear();
    sesG_SessionState::Instance().Reset();
    settle();
  }

  // The procedure hands the form its data and activates it, as edtK_EditNode does.
  edtG_EditNodesDB* open(const NodeData& data) { return open(data.tuple()); }
  edtG_EditNodesDB* open(const omu_PrimTuple& data) {
    form->procedureData = data;
    form->activate();
    settle();
    return form->getDialog();
  }

  template <class T>
  static T* widget(const std::string& name) {
    return dynamic_cast<T*>(KUIAliasMap::instance()->resolve("edtG_EditNodesDB/" + name));
  }
  static KUITextField* field(int row) { return widget<KUITextField>("Coord " + std::to_string(row)); }
  static KUIComboBox* combo(int row) { return widget<KUIComboBox>("Combo " + std::to_string(row)); }
  static std::string label(const std::string& name) {
    FXLabel* l = widget<FXLabel>(name);
    return l ? l->getText().text() : "(missing)";
  }

  // Shown on screen: the widget and its parents shown, and the current child of a switcher.
  static bool visible(FXWindow* w) {
    if (!w) return false;
    for (FXWindow* v = w; v && !dynamic_cast<FXTopWindow*>(v); v = v->getParent()) {
      if (!v->shown()) return false;
      if (FXSwitcher* s = dynamic_cast<FXSwitcher*>(v->getParent()))
        if (s->childAtIndex(s->getCurrent()) != v) return false;
    }
    return true;
  }
  static bool visible(const std::string& name) { return visible(KUIAliasMap::instance()->resolve("edtG_EditNodesDB/" + name)); }

  static void type(int row, const std::string& text) {
    ASSERT_TRUE(KUIInputDriver::typeInto("edtG_EditNodesDB/Coord " + std::to_string(row), text)) << row;
    settle();
  }
  static void typeCombo(int row, const std::string& text) {
    ASSERT_TRUE(KUIInputDriver::typeInto("edtG_EditNodesDB/Combo " + std::to_string(row), text)) << row;
    settle();
  }
  static void chooseCombo(int row, int item) {
    ASSERT_TRUE(KUIInputDriver::chooseItem("edtG_EditNodesDB/Combo " + std::to_string(row), item)) << row;
    settle();
  }
  static void method(const char* alias) {
    ASSERT_TRUE(KUIInputDriver::pressRadio(std::string("edtG_EditNodesDB/") + alias)) << alias;
    settle();
  }
  static void press(const char* button) {
    ASSERT_TRUE(KUIInputDriver::press(std::string("edtG_EditNodesDB/") + button)) << button;
    settle();
  }
  static void answer(const char* button) {
    ASSERT_TRUE(KUIInputDriver::answerMessage(button)) << button;
    settle();
  }
  // Runs the query callbacks the announcements made due, as the event loop would; their number.
  static int deliver() {
    int calls = qryG_Proxy::DeliverPending();
    settle();
    return calls;
  }
  bool dialogUp() const { return form->getDialog() && form->getDialog()->shown(); }

  NodeQueryKernel kernel;
  int count = 0;
  edtG_EditNodesForm* form = nullptr;
  std::vector<std::string> messages;
  MessageWatch messageWatch;
};

#endif
