// The Edit Mesh form: its targets, its commits through a real dialog, its dialogs' lifetime.
#include "EditMeshFixture.h"
#include "ExpectedStarts.h"

#include "refiner/mrfG_MeshRefinerToolsetGui.h"

#include "toolkit/KUIDialog.h"
#include "toolkit/KUIToolsetGui.h"
#include "modes/mmgG_RemoteModeInstaller.h"
#include "session/sesG_CurrentPartProxy.h"

namespace {

class EditMeshForm : public EditMeshFixture {};

// Every widget under the root window: the dialogs and all they hold.
int windowCount(FXWindow* window) {
  // Counts each child and everything below it, but not the window itself: two children, one of
  // which has three of its own, give 5. A window without children gives 0.
  int n = 0;
  for (FXWindow* w = window->getFirst(); w; w = w->getNext()) n += 1 + windowCount(w);
  return n;
}

TEST_F(EditMeshForm, TheToolsetOwnsOneFormThatStartsAtNodeWithTheFirstMethodOfEveryList) {
  EXPECT_EQ(toolset->getForm("edtG_EditMeshForm"), form);
  EXPECT_STREQ(form->getClassName(), "edtG_EditMeshForm");
  EXPECT_STREQ(form->getMetaClass()->getBaseClass()->getClassName(), "KUIForm");
  // In the order of values(): category 1 is Node, and each of the four method lists is at its
  // first entry.
  EXPECT_EQ(values(), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_FALSE(form->hasRestrictedMethods());
  EXPECT_FALSE(form->isActive());
}

// Tries the tested categories and method values with both method sets. A combination found in
// expectedStarts() must start exactly that procedure; one that is not found must start nothing,
// and its commit still succeeds and closes the form.
TEST_F(EditMeshForm, EveryCombinationCommittedStartsItsRowOnItsToolsetOrNothingAndAlwaysCloses) {
  for (bool restricted : {false, true}) {
    // An assembly without the orphan-mesh flag gives the restricted set, an orphan-mesh part the
    // full one. This is set before open(), after which the form must report the matching set.
    display(restricted ? "Assembly" : "Part", !restricted);
    for (int category : testedCategories) {
      for (int value : testedMethodValues) {
        SCOPED_TRACE(testing::Message() << (restricted ? "restricted" : "full") << " category " << category
                                        << " method " << value);
        edtG_EditMeshDB* dialog = open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(form->hasRestrictedMethods(), restricted);
        // The category's own method has the value; the others point at a different row.
        int other = value == 2 ? 3 : 2;
        std::vector<int> chosen = {category, other, other, other, other};
        // Slot 0 is the category and slots 1 to 4 are the methods, so the category is also the
        // index of its own method. Category 2 with value 3 gives {2, 2, 3, 2, 2}: a commit that
        // read the wrong slot would see method 2. A category outside 1 to 4 has no slot of its
        // own.
        if (category >= 1 && category <= 4) chosen[category] = value;
        setValues(chosen);
        // Drops whatever opening the dialog or an earlier pass recorded, so that only this
        // commit's start is compared.
        kernel.events.clear();

        EXPECT_TRUE(form->commit(dialog, false));  // what OK does

        auto row = expectedStarts().find(std::make_tuple(restricted, category, value));
        if (row == expectedStarts().end())
          EXPECT_TRUE(kernel.events.empty()) << kernel.events.front();
        else
          EXPECT_EQ(kernel.events, std::vector<std::string>{std::string("start ") + row->second.procedure + " on " +
                                                            row->second.toolsetName()});
        // deactivateIfNeeded closed the form after the OK commit, started or not.
        EXPECT_FALSE(form->isActive());
        EXPECT_FALSE(dialog->shown());
        // The commit must leave the choice as it was, since the form holds it for the next
        // chooser.
        EXPECT_EQ(values(), chosen);
      }
    }
  }
}

TEST_F(EditMeshForm, AnApplyCommitStartsAndKeepsTheFormOpen) {
  edtG_EditMeshDB* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // Category 4 is refinement, so only the last value, its method 3, decides what starts.
  setValues({4, 1, 1, 1, 3});
  EXPECT_TRUE(form->commit(dialog, true));
  EXPECT_EQ(kernel.events, std::vector<std::string>{"start mrfK_RefinePartMeshProc on Mesh Refiner"});
  EXPECT_TRUE(form->isActive());
  EXPECT_TRUE(dialog->shown());
}

TEST_F(EditMeshForm, TheFirstCommitCreatesTheMeshRefinerToolsetWhateverItStarts) {
  // Reads the pointer itself and not Instance(), so that looking cannot create the toolset whose
  // absence is being checked.
  ASSERT_EQ(omi_SingletonBase<mrfG_MeshRefinerToolsetGui>::instance, nullptr);
  edtG_EditMeshDB* dialog = open();
  // Node method 2 belongs to the Mesh Editor, and yet the refiner toolset must exist after this
  // commit.
  setValues({1, 2, 1, 1, 1});
  form->commit(dialog, false);
  EXPECT_EQ(kernel.events, std::vector<std::string>{"start edtK_EditNode on Mesh Editor"});
  mrfG_MeshRefinerToolsetGui* refiner = omi_SingletonBase<mrfG_MeshRefinerToolsetGui>::instance;
  ASSERT_NE(refiner, nullptr);

  kernel.events.clear();
  dialog = open();
  setValues({3, 1, 1, 3, 1});
  form->commit(dialog, false);
  EXPECT_EQ(kernel.events, std::vector<std::string>{"start mrfK_OrphanMeshCleanProc on Mesh Refiner"});
  // The second commit, which does start a refiner procedure, must use the toolset already made.
  EXPECT_EQ(omi_SingletonBase<mrfG_MeshRefinerToolsetGui>::instance, refiner);
}

// Another toolset may register a mode of the same name: the chooser starts the one of the
// toolset that holds the procedure, the Edit Mesh toolset that owns the form.
TEST_F(EditMeshForm, ACommitStartsTheInstallerOfTheToolsetThatHoldsTheProcedure) {
  KUIToolsetGui other("Other Tools");
  mmgG_RemoteModeInstaller namesake("edtK_EditNode", mmgG_ModeInstaller::ModeType_Procedure, nullptr, nullptr,
                                    nullptr, nullptr);
  mmgG_RemoteModeInstaller refinerNamesake("mrfK_SetGlobalSizeProc", mmgG_ModeInstaller::ModeType_Procedure, nullptr,
                                           nullptr, nullptr, nullptr);
  // The installers are not told their toolset, so this confirms that they belong to the other one;
  // otherwise there would be no competing names and the test would prove nothing.
  ASSERT_EQ(namesake.Owner(), cow_String("Other Tools"));
  // One row for each toolset the form starts procedures on, each with a namesake above.
  const struct {
    std::vector<int> values;
    const char* start;
  } rows[] = {{{1, 2, 1, 1, 1}, "start edtK_EditNode on Mesh Editor"},
              {{4, 1, 1, 1, 1}, "start mrfK_SetGlobalSizeProc on Mesh Refiner"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.start);
    kernel.events.clear();
    edtG_EditMeshDB* dialog = open();
    setValues(row.values);
    EXPECT_TRUE(form->commit(dialog, false));
    EXPECT_EQ(kernel.events, std::vector<std::string>{row.start});
  }
}

TEST_F(EditMeshForm, AFormMadeByTheClassRegistryHasNoTargetsAndCommitsWithoutStarting) {
  const FXMetaClass* meta = FXMetaClass::getMetaClassFromName("edtG_EditMeshForm");
  ASSERT_NE(meta, nullptr);
  // The registry makes the object without a toolset, which is why its targets are null. Nothing
  // else owns it, so the test deletes it below.
  FXObject* made = meta->makeInstance();
  edtG_EditMeshForm* bare = dynamic_cast<edtG_EditMeshForm*>(made);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->getCategoryTarget(), nullptr);
  EXPECT_EQ(bare->getRefinementMethodTarget(), nullptr);
  EXPECT_FALSE(bare->hasRestrictedMethods());
  EXPECT_TRUE(bare->issueCommands());
  EXPECT_TRUE(kernel.events.empty());
  delete bare;

  const FXMetaClass* dialogMeta = FXMetaClass::getMetaClassFromName("edtG_EditMeshDB");
  ASSERT_NE(dialogMeta, nullptr);
  EXPECT_STREQ(dialogMeta->getBaseClass()->getClassName(), "KUIDataDialog");
}

TEST_F(EditMeshForm, EveryActivationMakesANewDialogAndTheToolsetTakesThemAllWithIt) {
  // Counts are taken as differences from here, because other dialogs and proxies may already be
  // alive.
  const int dialogsBefore = KUIDialog::liveCount();
  const int proxiesBefore = sesG_CurrentPartProxy::liveCount();
  edtG_EditMeshDB* first = open();
  form->commit(first, false);
  edtG_EditMeshDB* second = open();
  EXPECT_NE(second, first);
  EXPECT_EQ(form->dialogCount(), 1);  // the closed one went when the new one came
  EXPECT_EQ(KUIDialog::liveCount(), dialogsBefore + 1);
  EXPECT_EQ(sesG_CurrentPartProxy::liveCount(), proxiesBefore + 1);

  // Finalizing now, with the second chooser still up, shows that the toolset takes an open dialog
  // with it.
  edtG_finalize(count);
  EXPECT_EQ(KUIDialog::liveCount(), dialogsBefore);
  EXPECT_EQ(sesG_CurrentPartProxy::liveCount(), proxiesBefore);
  edtG_initialize(count);  // for TearDown
}

// The chooser activated again while it is up (its menu entry chosen once more): a new chooser
// takes the place of the one up, where it stood and with the choice it showed (the form holds
// the choice); one chooser is up, and its OK starts one procedure.
TEST_F(EditMeshForm, ActivatedWhileUpTheChooserIsReplacedWhereItStood) {
  const int dialogsBefore = KUIDialog::liveCount();
  edtG_EditMeshDB* first = open();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(KUIInputDriver::pressRadio("edtG_EditMeshDB/ElementCat"));
  settleAll();
  // Moves the chooser away from where it came up, so that a new one placed by default would not
  // pass the position check.
  first->move(first->getX() + 40, first->getY() + 30);
  const FXint x = first->getX(), y = first->getY();
  const std::vector<int> choice = values();
  edtG_EditMeshDB* second = open();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->shown());
  EXPECT_EQ(form->dialogCount(), 1);
  EXPECT_EQ(KUIDialog::liveCount(), dialogsBefore + 1) << "the first chooser is gone";
  EXPECT_EQ(second->getX(), x);
  EXPECT_EQ(second->getY(), y);
  EXPECT_EQ(values(), choice);
  // The path is looked up afresh and must lead to the new chooser's button, not to one of the
  // replaced chooser.
  FXRadioButton* element = widget<FXRadioButton>("edtG_EditMeshDB/ElementCat");
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->getShell(), second);
  EXPECT_TRUE(element->getCheck());
  ASSERT_TRUE(KUIInputDriver::press("edtG_EditMeshDB/OK"));
  settleAll();
  EXPECT_EQ(kernel.starts.size(), 1u);
  EXPECT_FALSE(second->shown());
}

// Compares the counts after a thousand cycles with those after the first, so a single object left
// behind by each cycle would show.
TEST_F(EditMeshForm, AThousandOpenAndCommitCyclesLeaveNoGrowingNumberOfDialogsOrWidgets) {
  FXWindow* root = zorTestApp().getRootWindow();
  int dialogs = 0, widgets = 0, proxies = 0, aliases = 0;
  for (int cycle = 1; cycle <= 1000; ++cycle) {
    edtG_EditMeshDB* dialog = open();
    ASSERT_NE(dialog, nullptr) << "cycle " << cycle;
    // Sends the OK button's command straight to the dialog, which takes the same path as a press
    // without needing pointer events.
    dialog->handle(widget<FXButton>("edtG_EditMeshDB/OK"), FXSEL(SEL_COMMAND, KUIDialog::ID_ACTION_OK), nullptr);
    ASSERT_FALSE(dialog->shown()) << "cycle " << cycle;
    // The baseline is taken after one full cycle and not before: the first commit creates the
    // refiner toolset, and a closed dialog stays until the next one replaces it, so only from here
    // on should the counts hold still.
    if (cycle == 1) {
      dialogs = KUIDialog::liveCount();
      widgets = windowCount(root);
      proxies = sesG_CurrentPartProxy::liveCount();
      aliases = static_cast<int>(KUIAliasMap::instance()->paths().size());
    }
  }
  EXPECT_EQ(KUIDialog::liveCount(), dialogs);
  EXPECT_EQ(windowCount(root), widgets);
  EXPECT_EQ(sesG_CurrentPartProxy::liveCount(), proxies);
  EXPECT_EQ(static_cast<int>(KUIAliasMap::instance()->paths().size()), aliases);
  EXPECT_EQ(form->dialogCount(), 1);
  // Shows that each cycle really committed; cycles that started nothing could keep the counts
  // steady too.
  EXPECT_EQ(kernel.starts.size(), 1000u);
}

}  // namespace
