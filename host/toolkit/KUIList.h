#ifndef KUILIST_H
#define KUILIST_H

#include "values/atr_String.h"

#include <fx.h>

// A FOX list with a number of visible rows, whose items are toolkit texts.
class KUIList : public FXList {
  FXDECLARE(KUIList)
public:
  KUIList(FXComposite* parent, FXObject* target, FXSelector sel, FXuint options, FXint visibleRows);
  FXint appendItem(const atr_String& text, FXIcon* icon = nullptr, void* data = nullptr, FXbool notify = FALSE);
  using FXList::appendItem;
protected:
  KUIList() = default;
};

#endif
