// The chooser when the host fails: a dialog that cannot be built and a start the kernel
// refuses are both told to the user, through the real widgets, and nothing is left half done.
#include "MessageWatch.h"
#include "EditMeshFixture.h"
#include "FailingAllocator.h"

#include "toolkit/KUIMessageDialog.h"
#include "values/nex_Exception.h"

#include <string>

namespace {

// A kernel that refuses every procedure start.
class RefusingKernel : public RecordingKernel {
public:
  // Notes the procedure before throwing, so that a test can see which start was refused. The base
  // class's version is not called, and the exception's text is what the user's message has to
  // repeat.
  void procedureStarted(const cow_String& procedure, const cow_String&, bool) override {
    refused.push_back(procedure.Str());
    throw nex_Exception("the kernel is busy with another procedure");
  }
  std::vector<std::string> refused;
};

// Clicks real widgets and collects the text of the message dialogs that come up, so that a test
// can check both their number and their wording.
class EditMeshFailures : public EditMeshFixture {
protected:
  void SetUp() override {
    EditMeshFixture::SetUp();
    messageWatch.start([this](const KUIMessageDialog& d) {
      // A dialog of another kind is still counted but recorded as "?", which matches no expected
      // text.
      errors.push_back(d.getKind() == KUIMessageDialog::KIND_ERROR ? d.getText().text() : "?");
    });
  }
  void TearDown() override {
    // The watch goes first because its callback writes to this fixture's errors.
    messageWatch.stop();
    KUIMessageDialog::releaseIcons();
    EditMeshFixture::TearDown();
  }
  // Settles after the click, so that dialogs opened or closed by it are in their final state when
  // the test looks. The result is that of the click alone.
  static bool click(const char* path) {
    bool clicked = KUIInputDriver::click(KUIAliasMap::instance()->resolve(path));
    settleAll();
    return clicked;
  }
  std::vector<std::string> errors;  // texts of the error dialogs shown
  MessageWatch messageWatch;
};

TEST_F(EditMeshFailures, AChooserThatCannotBeBuiltIsReportedAndTheNextClickOpensIt) {
  // The allocation to fail is picked by its size, that of the chooser object.
  FailingAllocator::failSize(sizeof(edtG_EditMeshDB));
  ASSERT_TRUE(click("Edit Mesh Toolbox/Edit Mesh"));
  // Has to come before the second click below, which needs the same allocation to succeed.
  ASSERT_TRUE(FailingAllocator::disarm()) << "the dialog's allocation was the one to fail";
  EXPECT_EQ(form->currentDialog(), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  // The text of bad_alloc differs between standard libraries, so it is asked for and not written
  // out.
  EXPECT_EQ(errors[0], "The Edit Mesh dialog could not be opened:\n" + std::string(std::bad_alloc().what()));
  EXPECT_EQ(KUIMessageDialog::shownCount(), 1);
  ASSERT_TRUE(click("KUIMessageDialog/OK"));
  EXPECT_EQ(KUIMessageDialog::shownCount(), 0);

  ASSERT_TRUE(click("Edit Mesh Toolbox/Edit Mesh"));
  edtG_EditMeshDB* dialog = dynamic_cast<edtG_EditMeshDB*>(form->currentDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->shown());
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(EditMeshFailures, AStartTheKernelRefusesIsReportedAndKeepsTheChooserOpenWithItsChoice) {
  // Hides the fixture's kernel of the same name; that the start reaches this one is shown by its
  // refused list.
  RefusingKernel kernel;
  ASSERT_TRUE(click("Edit Mesh Toolbox/Edit Mesh"));
  edtG_EditMeshDB* dialog = dynamic_cast<edtG_EditMeshDB*>(form->currentDialog());
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(click("edtG_EditMeshDB/ElementCat"));
  ASSERT_TRUE(click("edtG_EditMeshDB/OK"));

  EXPECT_EQ(kernel.refused, std::vector<std::string>{"edtK_CreateElement"});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "The chosen procedure could not be started:\nthe kernel is busy with another procedure");
  EXPECT_TRUE(dialog->shown()) << "the chooser stays open";
  EXPECT_TRUE(form->isActive());
  // 2 is the element category, chosen by the click on ElementCat above.
  EXPECT_EQ(form->getCategoryTarget()->getValue(), 2);
  EXPECT_TRUE(mmgG_ModeStack::Instance().TopModeName().IsEmpty()) << "no mode is left from the refused start";
  ASSERT_TRUE(click("KUIMessageDialog/OK"));
  EXPECT_EQ(KUIMessageDialog::shownCount(), 0);
  EXPECT_TRUE(dialog->shown());
}

}  // namespace
