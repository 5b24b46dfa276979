// The element tip against the same tree in bare FOX: the action row (Dismiss) and its
// separator, one label showing a picture. The host makes the tip dialog once, with its twelve
// pictures, and shows it again for every element shape asked for: each cycle turns to the next
// picture (the ten-node tetrahedron and the twenty-node hexahedron in turn), shows, paints and
// hides the dialog. The constructor, pictures and all, is measured apart (build_ counters).
#include "BenchDialogPair.h"
#include "BenchModule.h"

#include "elemtip/edtG_CreateElemTipDB.h"
#include "elemtip/edtG_CreateElemTipForm.h"
#include "elemtip/edtG_TipPictures.h"
#include "frame/edtG_EditMeshToolsetGui.h"

#include "toolkit/KUIApp.h"

namespace {
const int FIRST = 8;    // the ten-node tetrahedron
const int SECOND = 12;  // the twenty-node hexahedron

int pictureOfUse(int use) { return use % 2 ? SECOND : FIRST; }

class FoxTip : public FXDialogBox {
public:
  FoxTip() : FXDialogBox(KUIApp::getKUIApp()->getDialogOwner(), "Create Element Tip", DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 8, 8, 8, 8, 4, 4) {
    FXHorizontalFrame* row = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0, 0,
                                                   0, 0, 0, 0, 4, 0, 8, 0);
    new FXHorizontalSeparator(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | SEPARATOR_GROOVE);
    new FXButton(row, "Dismiss", nullptr, this, ID_CANCEL,
                 BUTTON_NORMAL | LAYOUT_CENTER_X | BUTTON_DEFAULT | BUTTON_INITIAL, 0, 0, 0, 0, 12, 12, 2, 2);
    for (int i = 0; i < 12; ++i) {
      icons[i] = new FXXPMIcon(getApp(), edtG_tipPictureXpm(i + 1));
      icons[i]->create();
    }
    picture = new FXLabel(this, FXString::null, icons[FIRST - 1], LABEL_NORMAL, 0, 0, 0, 0, 2, 2, 2, 2);
  }
  ~FoxTip() override {
    for (FXXPMIcon* icon : icons) delete icon;
  }
  // Picture n, and the size that fits it.
  void setPicture(int n) {
    picture->setIcon(icons[n - 1]);
    resize(getDefaultWidth(), getDefaultHeight());
  }
  // As the toolkit shows a dialog: placed over its owner the first time, where it was after.
  void showAgain() {
    show(placed ? PLACEMENT_DEFAULT : PLACEMENT_OWNER);
    placed = true;
  }

private:
  FXXPMIcon* icons[12] = {};
  FXLabel* picture = nullptr;
  bool placed = false;
};

class TipPair : public BenchDialogPair {
public:
  void reset() override { BenchModule::resetTip(FIRST); }
  FXDialogBox* buildModule() override {
    return new edtG_CreateElemTipDB(BenchModule::up().getCreateElemTipForm(), FIRST);
  }
  FXDialogBox* buildFox() override { return new FoxTip; }
  bool keptByHost() const override { return true; }
  // As the form does when asked for the tip again: the picture of the shape asked for.
  void prepareModule(FXDialogBox* dialog, int use) override {
    static_cast<edtG_CreateElemTipDB*>(dialog)->setTip(pictureOfUse(use));
  }
  void prepareFox(FXDialogBox* dialog, int use) override { static_cast<FoxTip*>(dialog)->setPicture(pictureOfUse(use)); }
  void showFox(FXDialogBox* dialog) override { static_cast<FoxTip*>(dialog)->showAgain(); }
};
}  // namespace

ZOR_DIALOG_PAIR(Tip, TipPair);
