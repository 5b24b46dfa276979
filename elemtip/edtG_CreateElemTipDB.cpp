#include "elemtip/edtG_CreateElemTipDB.h"
#include "elemtip/edtG_TipPictures.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIApp.h"
#include "values/atr_String.h"

FXIMPLEMENT(edtG_CreateElemTipDB, KUIDataDialog, nullptr, 0)

edtG_CreateElemTipDB::edtG_CreateElemTipDB(KUIGuiMode* form, int n)
    : KUIDataDialog(form, atr_String::Format("%s", "Create Element Tip"), KUIDialog::BUTTON_DISMISS,
                    KUIDialog::OPTION_FIXED_SIZE | KUIDialog::OPTION_NO_CLOSE, 0, 0, 0, 0),
      tipNumber(n) {
  KUIAliasMap::instance()->setPrefix(this, getClassName());
  setPeriodicUpdates(false);  // a picture changes only when the form asks for another
  buildContent();
  setTip(tipNumber);
}

void edtG_CreateElemTipDB::buildContent() {
  for (int i = 0; i < TIP_COUNT; ++i) {
    tipIcons[i] = new FXXPMIcon(KUIApp::getKUIApp(), edtG_tipPictureXpm(i + 1));
    tipIcons[i]->create();
  }
  pictureLabel = new FXLabel(this, FXString::null, tipIcons[0], LABEL_NORMAL, 0, 0, 0, 0, 2, 2, 2, 2);
  KUIAliasMap::instance()->setName(pictureLabel, "Pic Label");
}

edtG_CreateElemTipDB::~edtG_CreateElemTipDB() {
  for (FXXPMIcon*& icon : tipIcons) {
    // A FOX label does not delete its icon, so the dialog owns all of them.
    delete icon;
    icon = nullptr;
  }
}

void edtG_CreateElemTipDB::setTip(int n) {
  if (n <= 0 || n > TIP_COUNT) return;
  tipNumber = n;
  // A dialog made by the default constructor has no label and just remembers the number.
  if (!pictureLabel) return;
  pictureLabel->setIcon(tipIcons[n - 1]);
  // recalc() marks the label's layout as outdated, so that the resize takes the new picture's
  // size.
  pictureLabel->recalc();
  resizeToDefault();
}

FXIcon* edtG_CreateElemTipDB::getTipIcon(int n) const {
  return n >= 1 && n <= TIP_COUNT ? tipIcons[n - 1] : nullptr;
}
