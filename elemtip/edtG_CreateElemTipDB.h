#ifndef EDTG_CREATEELEMTIPDB_H
#define EDTG_CREATEELEMTIPDB_H

#include "elemtip/edtG_TipPictures.h"

#include "toolkit/KUIDataDialog.h"

// "Create Element Tip": one label showing the node numbering of an element shape,
// picture 1 (two-node line) to TIP_COUNT (twenty-node hexahedron).
class edtG_CreateElemTipDB : public KUIDataDialog {
  FXDECLARE(edtG_CreateElemTipDB)
public:
  static const int TIP_COUNT = edtG_tipPictureCount;

  edtG_CreateElemTipDB(KUIGuiMode* form, int tipNumber);
  ~edtG_CreateElemTipDB() override;

  // Shows picture n; a number without a picture (0 or less, above TIP_COUNT) changes nothing.
  void setTip(int n);

  int getTipNumber() const { return tipNumber; }
  FXIcon* getTipIcon(int n) const;
  FXLabel* getPictureLabel() const { return pictureLabel; }

protected:
  edtG_CreateElemTipDB() = default;

private:
  void buildContent();

  int tipNumber = 0;
  FXXPMIcon* tipIcons[TIP_COUNT] = {};
  FXLabel* pictureLabel = nullptr;
};

#endif
