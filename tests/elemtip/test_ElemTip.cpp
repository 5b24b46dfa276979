// The element tips: the toolset's numbered form names, the tip form and its picture dialog.
#include "zor_test_support.h"

#include "elemtip/edtG_CreateElemTipDB.h"
#include "elemtip/edtG_CreateElemTipForm.h"
#include "elemtip/edtG_TipPictures.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "toolkit/KUIAliasMap.h"
#include "automation/KUIInputDriver.h"

#include <gtest/gtest.h>

namespace {

// Runs the element tips through the real toolset, form and dialog. A test asks the toolset for a
// form name ending in a number, or sets the number on the form, then activates the form and
// compares the icon on the dialog's label with the icon of that number. The form keeps the number
// whether or not a dialog exists, and it creates the dialog at the first activation. Each test
// gets its own initialize and finalize pair, and the form pointer is valid only between the two.
class ElemTip : public ::testing::Test {
protected:
  void SetUp() override {
    edtG_initialize(count);
    toolset = &omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
    form = toolset->getCreateElemTipForm();
    // A fatal failure here makes the framework skip the test body, so tests can use form without
    // checking it; TearDown still runs.
    ASSERT_NE(form, nullptr);
  }
  void TearDown() override { edtG_finalize(count); }

  // The dialog the form shows, after activating it the way the host does.
  edtG_CreateElemTipDB* activate() {
    // settle() comes between the activation and the return, so callers look at the dialog only
    // after it.
    form->activate();
    settle();
    return form->getTipDialog();
  }
  FXIcon* shownIcon(edtG_CreateElemTipDB* dialog) { return dialog->getPictureLabel()->getIcon(); }

  int count = 0;
  edtG_EditMeshToolsetGui* toolset = nullptr;
  edtG_CreateElemTipForm* form = nullptr;
};

// The text after the prefix is read as strtol would read it: white space, one sign, digits, and
// the rest ignored, so "5abc" is 5. Without a digit, as in "-" or "+ 4", the name is not a tip
// name. The prefix must match in case and from the first character.
TEST_F(ElemTip, GetFormReadsTheNumberAfterTheExactPrefixAndSendsOtherNamesToTheBaseLookup) {
  struct Case {
    const char* name;
    bool tipForm;   // the tip form comes back with a new number
    int number;
  } cases[] = {
      {"edtG_CreateElemTipForm3", true, 3},   {"edtG_CreateElemTipForm12", true, 12},
      {"edtG_CreateElemTipForm 7", true, 7},  {"edtG_CreateElemTipForm-2", true, -2},
      {"edtG_CreateElemTipForm+4", true, 4},  {"edtG_CreateElemTipForm5abc", true, 5},
      {"edtG_CreateElemTipForm0", true, 0},   {"edtG_CreateElemTipFormX", false, 0},
      {"edtg_CreateElemTipForm3", false, 0},  {" edtG_CreateElemTipForm3", false, 0},
      {"edtG_EditNodesForm", false, 0},       {"", false, 0},
      {"edtG_CreateElemTipForm\t9", true, 9}, {"edtG_CreateElemTipForm-", false, 0},
      {"edtG_CreateElemTipForm+ 4", false, 0},
      // Numbers outside int are ignored like 0, never wrapped into a picture number.
      {"edtG_CreateElemTipForm2147483647", true, 2147483647},
      {"edtG_CreateElemTipForm-2147483648", true, -2147483647 - 1},
      {"edtG_CreateElemTipForm2147483648", true, 0},
      {"edtG_CreateElemTipForm4294967299", true, 0},
      {"edtG_CreateElemTipForm-2147483649", true, 0},
      {"edtG_CreateElemTipForm99999999999999999999999", true, 0},
  };
  for (const Case& c : cases) {
    // 99 is a marker that no tip name in the table produces, so an untouched number can be told
    // from one set to 0.
    form->setTipNumber(99);
    KUIForm* got = toolset->getForm(c.name);
    if (c.tipForm) {
      EXPECT_EQ(got, form) << c.name;
      EXPECT_EQ(form->getTipNumber(), c.number) << c.name;
    } else {
      EXPECT_EQ(form->getTipNumber(), 99) << c.name << ": the number must not change";
      // For other names the result may be another form or null; it just must not be the tip form.
      EXPECT_NE(got, form) << c.name;
    }
  }
  // The bare prefix is the tip form's class name: the base lookup finds it, number untouched.
  form->setTipNumber(99);
  EXPECT_EQ(toolset->getForm("edtG_CreateElemTipForm"), form);
  EXPECT_EQ(form->getTipNumber(), 99);
}

TEST_F(ElemTip, ANumberAskedForBeforeTheFirstActivationIsThePictureShown) {
  KUIForm* asked = toolset->getForm("edtG_CreateElemTipForm5");
  ASSERT_EQ(asked, form);
  EXPECT_EQ(form->getTipDialog(), nullptr) << "no dialog before the first activation";
  edtG_CreateElemTipDB* dialog = activate();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->shown());
  // The number was set when there was no dialog to receive it, so the form must have handed it
  // over on creating one.
  EXPECT_EQ(shownIcon(dialog), dialog->getTipIcon(5)) << "the four-node quadrilateral";
  EXPECT_STREQ(dialog->getTitle().text(), "Create Element Tip");
  EXPECT_EQ(KUIAliasMap::instance()->resolve("edtG_CreateElemTipDB/Pic Label"), dialog->getPictureLabel());
  EXPECT_NE(KUIAliasMap::instance()->resolve("edtG_CreateElemTipDB/Dismiss"), nullptr);
}

TEST_F(ElemTip, AnOpenDialogSwitchesPictureAtOnceAndIsKeptAcrossActivations) {
  form->setTipNumber(3);
  edtG_CreateElemTipDB* dialog = activate();
  // No activation follows: asking for the form is enough to change the picture of an open dialog.
  toolset->getForm("edtG_CreateElemTipForm8");
  EXPECT_EQ(shownIcon(dialog), dialog->getTipIcon(8));
  EXPECT_EQ(dialog->getTipNumber(), 8);

  FXWindow* dismiss = KUIAliasMap::instance()->resolve("edtG_CreateElemTipDB/Dismiss");
  ASSERT_NE(dismiss, nullptr);
  ASSERT_TRUE(KUIInputDriver::click(dismiss));
  // Dismiss hides the dialog but does not delete it, which is why the pointer can be used again
  // below.
  EXPECT_FALSE(dialog->shown());

  // The number reaches the hidden dialog and is visible when it is shown again.
  toolset->getForm("edtG_CreateElemTipForm11");
  EXPECT_EQ(activate(), dialog) << "one dialog for the form's life";
  EXPECT_TRUE(dialog->shown());
  EXPECT_EQ(shownIcon(dialog), dialog->getTipIcon(11));
}

TEST_F(ElemTip, AnOutOfRangeNumberLeavesTheOpenPictureAsItIs) {
  form->setTipNumber(5);
  edtG_CreateElemTipDB* dialog = activate();
  ASSERT_NE(dialog, nullptr);
  // 2^32 + 3: wrapped into an int it would be picture 3.
  EXPECT_EQ(toolset->getForm("edtG_CreateElemTipForm4294967299"), form);
  EXPECT_EQ(shownIcon(dialog), dialog->getTipIcon(5));
  // Activating again passes the form's number once more, now 0, and that must not replace picture
  // 5 either.
  EXPECT_EQ(activate(), dialog);
  EXPECT_EQ(shownIcon(dialog), dialog->getTipIcon(5));
}

// The dialog belongs to the form's dialog list, which anyone may empty: the form must let go
// of it, keep later numbers and make a new dialog with the last one at the next activation.
TEST_F(ElemTip, ATipRequestAfterTheDialogsWereDestroyedIsKeptForTheNextShow) {
  form->setTipNumber(3);
  ASSERT_NE(activate(), nullptr);
  form->destroyDialogs();
  EXPECT_EQ(form->getTipDialog(), nullptr);
  // With the dialog gone this call must only store the number. The request for 6 then overrides
  // it, so the new dialog shows the last number and not 4.
  form->setTipNumber(4);
  EXPECT_EQ(toolset->getForm("edtG_CreateElemTipForm6"), form);
  EXPECT_EQ(form->getTipNumber(), 6);
  edtG_CreateElemTipDB* again = activate();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->shown());
  EXPECT_EQ(shownIcon(again), again->getTipIcon(6));
}

TEST_F(ElemTip, TheFormLetsGoOfADialogDeletedByAnotherOwner) {
  edtG_CreateElemTipDB* dialog = activate();
  ASSERT_NE(dialog, nullptr);
  // Deleting the dialog directly bypasses destroyDialogs(), so the form has to learn of it from
  // the dialog's destruction. A pointer left in any of the places checked below would dangle.
  delete dialog;
  EXPECT_EQ(form->getTipDialog(), nullptr);
  EXPECT_EQ(form->currentDialog(), nullptr);
  EXPECT_EQ(form->dialogCount(), 0);
  EXPECT_FALSE(form->isActive());
  form->setTipNumber(7);
  edtG_CreateElemTipDB* again = activate();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(shownIcon(again), again->getTipIcon(7));
}

TEST_F(ElemTip, NumbersWithoutAPictureChangeNothing) {
  form->setTipNumber(3);
  edtG_CreateElemTipDB* dialog = activate();
  const FXint width = dialog->getWidth(), height = dialog->getHeight();
  // The pictures run from 1 to 12, so 0 and 13 are the nearest numbers outside. setTip drops such
  // a number completely: the stored number, the icon and the size all stay.
  for (int n : {0, -1, -40, 13, 1000}) {
    dialog->setTip(n);
    EXPECT_EQ(dialog->getTipNumber(), 3) << n;
    EXPECT_EQ(shownIcon(dialog), dialog->getTipIcon(3)) << n;
    EXPECT_EQ(dialog->getWidth(), width) << n;
    EXPECT_EQ(dialog->getHeight(), height) << n;
  }
  form->setTipNumber(0);  // the form keeps the number, the dialog its picture
  EXPECT_EQ(form->getTipNumber(), 0);
  EXPECT_EQ(shownIcon(dialog), dialog->getTipIcon(3));
}

TEST_F(ElemTip, ADialogMadeWithoutAPictureNumberShowsTheTwoNodeLine) {
  for (int n : {0, -3, 13}) {
    // The constructor, unlike setTip, keeps the number it was given and falls back to picture 1,
    // because there is no earlier picture to keep. The dialog lives on the stack and is gone
    // before TearDown finalizes the toolset.
    edtG_CreateElemTipDB dialog(form, n);
    EXPECT_EQ(dialog.getTipNumber(), n);
    EXPECT_EQ(dialog.getPictureLabel()->getIcon(), dialog.getTipIcon(1)) << n;
  }
}

TEST_F(ElemTip, TheDialogFitsEachPictureAndGrowsFromTriangleToHexahedron) {
  form->setTipNumber(3);
  edtG_CreateElemTipDB* dialog = activate();
  for (int n = 1; n <= 12; ++n) {
    dialog->setTip(n);
    settle();
    FXIcon* icon = dialog->getTipIcon(n);
    EXPECT_EQ(shownIcon(dialog), icon);
    // Equality with the default size means that the dialog is neither cut off nor left too large
    // after a switch.
    EXPECT_EQ(dialog->getWidth(), dialog->getDefaultWidth()) << n;
    EXPECT_EQ(dialog->getHeight(), dialog->getDefaultHeight()) << n;
    // The label must be at least 4 pixels larger than the icon in each direction.
    EXPECT_GE(dialog->getPictureLabel()->getWidth(), icon->getWidth() + 4) << n;
    EXPECT_GE(dialog->getPictureLabel()->getHeight(), icon->getHeight() + 4) << n;
  }
  // Going from picture 12 back to 3 also makes the dialog shrink, from an icon of 275 by 168 to
  // one of 186 by 126.
  dialog->setTip(3);
  settle();
  const FXint triangleWidth = dialog->getWidth(), triangleHeight = dialog->getHeight();
  dialog->setTip(12);
  settle();
  EXPECT_GT(dialog->getWidth(), triangleWidth);
  EXPECT_GT(dialog->getHeight(), triangleHeight);
}

TEST_F(ElemTip, IconsHaveTheSizesOfTheirPictures) {
  edtG_CreateElemTipDB dialog(form, 1);
  // Each pair is width and height, with picture n at index n - 1.
  const FXint sizes[12][2] = {{175, 125}, {236, 100}, {186, 126}, {189, 126}, {175, 125}, {175, 131},
                              {208, 147}, {226, 159}, {220, 157}, {225, 163}, {208, 168}, {275, 168}};
  for (int n = 1; n <= 12; ++n) {
    ASSERT_NE(dialog.getTipIcon(n), nullptr);
    EXPECT_EQ(dialog.getTipIcon(n)->getWidth(), sizes[n - 1][0]) << n;
    EXPECT_EQ(dialog.getTipIcon(n)->getHeight(), sizes[n - 1][1]) << n;
    // A FOX icon has id 0 until it is created on the display. This dialog is never shown, so
    // creation cannot be waiting for the first show.
    EXPECT_NE(dialog.getTipIcon(n)->id(), 0u) << "created at once";
  }
}

// Draws icon into image the way a label does, over a background of colour back, and reads the
// pixels back. Off screen, so windows of other programs on the display cannot cover it.
void drawOver(FXImage& image, FXIcon* icon, FXColor back) {
  image.create();
  {
    // The inner block ends the drawing context before the pixels are read back.
    FXDCWindow dc(&image);
    dc.setForeground(back);
    // Drawing the icon leaves its transparent pixels untouched, so the background has to be filled
    // in first.
    dc.fillRectangle(0, 0, icon->getWidth(), icon->getHeight());
    dc.drawIcon(icon, 0, 0);
  }
  // Copies the drawn pixels from the display side to the image's own memory, where getPixel reads
  // them.
  image.restore();
}

TEST_F(ElemTip, TransparentPixelsShowTheDialogBackgroundAndDrawnPixelsAreBlack) {
  form->setTipNumber(5);
  edtG_CreateElemTipDB* dialog = activate();
  FXLabel* label = dialog->getPictureLabel();
  FXIcon* icon = label->getIcon();
  // IMAGE_KEEP makes the image hold on to its pixel memory after create().
  FXImage image(icon->getApp(), nullptr, IMAGE_KEEP, icon->getWidth(), icon->getHeight());
  drawOver(image, icon, label->getBackColor());
  const char** xpm = edtG_tipPictureXpm(5);
  int transparent = 0, black = 0;
  for (int y = 0; y < icon->getHeight(); ++y)
    for (int x = 0; x < icon->getWidth(); ++x) {
      // The mask drops the top byte, which holds alpha, so only red, green and blue are compared.
      FXColor shown = image.getPixel(x, y) & 0xffffff;
      // An XPM starts with a size line and one line for each colour. With two colours the pixel
      // rows begin at index 3, one character for each pixel, and '.' marks a transparent one.
      if (xpm[3 + y][x] == '.') {
        EXPECT_EQ(shown, label->getBackColor() & 0xffffff) << x << "," << y;
        ++transparent;
      } else {
        EXPECT_EQ(shown, FXRGB(0, 0, 0) & 0xffffff) << x << "," << y;
        ++black;
      }
      // Stops at the first wrong pixel, since a bad icon of 175 by 125 could otherwise report up
      // to 21875 failures.
      if (HasFailure()) return;
    }
  // Both kinds must occur, otherwise an empty or completely filled picture would pass the loop.
  EXPECT_GT(transparent, 0);
  EXPECT_GT(black, 0);
}

}  // namespace
