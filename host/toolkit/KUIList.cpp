/*
 * Passes toolkit texts through KUIText::display before FXList stores them, and sets the visible
 * row count once the list is built.
 */
#include "toolkit/KUIList.h"
#include "toolkit/KUIText.h"

FXIMPLEMENT(KUIList, FXList, nullptr, 0)

KUIList::KUIList(FXComposite* parent, FXObject* target, FXSelector sel, FXuint options, FXint visibleRows)
    : FXList(parent, target, sel, options) {
  setNumVisible(visibleRows);
}

FXint KUIList::appendItem(const atr_String& text, FXIcon* icon, void* data, FXbool notify) {
  return FXList::appendItem(KUIText::display(text.Text()), icon, data, notify);
}
