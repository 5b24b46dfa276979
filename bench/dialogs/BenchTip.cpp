// The element tip against the same tree in bare FOX: the action row (Dismiss) and its
// separator, one label showing a picture. Like the module's dialog, the bare one makes and
// creates the twelve pictures it can show and deletes them with itself.
#include "BenchDialogPair.h"
#include "BenchModule.h"

#include "elemtip/edtG_CreateElemTipDB.h"
#include "elemtip/edtG_CreateElemTipForm.h"
#include "elemtip/edtG_TipPictures.h"
#include "frame/edtG_EditMeshToolsetGui.h"

#include "toolkit/KUIApp.h"

namespace {
const int SHOWN = 8;  // the ten-node tetrahedron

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
    new FXLabel(this, FXString::null, icons[SHOWN - 1], LABEL_NORMAL, 0, 0, 0, 0, 2, 2, 2, 2);
  }
  ~FoxTip() override {
    for (FXXPMIcon* icon : icons) delete icon;
  }

private:
  FXXPMIcon* icons[12] = {};
};

class TipPair : public BenchDialogPair {
public:
  void reset() override { BenchModule::resetTip(SHOWN); }
  FXDialogBox* buildModule() override {
    return new edtG_CreateElemTipDB(BenchModule::up().getCreateElemTipForm(), SHOWN);
  }
  FXDialogBox* buildFox() override { return new FoxTip; }
};
}  // namespace

ZOR_DIALOG_PAIR(Tip, TipPair);
