/*
 * Makes the radio buttons inside a group box act as one choice. Buttons without a target are
 * pointed at the box, so a click arrives in onButton, which checks that button, unchecks the
 * others and sends the index to the box's own target. Indices count the radio buttons among the
 * direct children, in child order.
 */
#include "toolkit/KUIRadioBox.h"
#include "toolkit/KUIText.h"

FXDEFMAP(KUIRadioBox) KUIRadioBoxMap[] = {
    FXMAPFUNC(SEL_COMMAND, KUIRadioBox::ID_BUTTON, KUIRadioBox::onButton),
};

FXIMPLEMENT(KUIRadioBox, FXGroupBox, KUIRadioBoxMap, ARRAYNUMBER(KUIRadioBoxMap))

KUIRadioBox::KUIRadioBox(FXComposite* p, const atr_String& title, FXObject* tgt, FXSelector sel, FXuint opts, FXint x,
                         FXint y, FXint w, FXint h, FXint pl, FXint pr, FXint pt, FXint pb, FXint hs, FXint vs)
    : FXGroupBox(p, KUIText::display(title.Text()), opts, x, y, w, h, pl, pr, pt, pb, hs, vs) {
  setTarget(tgt);
  setSelector(sel);
}

void KUIRadioBox::create() {
  adoptButtons();
  FXGroupBox::create();
}

void KUIRadioBox::layout() {
  adoptButtons();
  FXGroupBox::layout();
}

// Buttons are added after the box is constructed, so this runs again at create, at layout and
// before a selection. A button that has its own target keeps it and does not report to the box.
void KUIRadioBox::adoptButtons() {
  for (FXWindow* w = getFirst(); w; w = w->getNext()) {
    FXRadioButton* button = dynamic_cast<FXRadioButton*>(w);
    if (button && !button->getTarget()) {
      button->setTarget(this);
      button->setSelector(ID_BUTTON);
    }
  }
}

long KUIRadioBox::onButton(FXObject* sender, FXSelector, void*) {
  FXint index = indexOf(dynamic_cast<FXWindow*>(sender));
  if (index < 0) return 0;
  setCurrentButton(index, TRUE);
  return 1;
}

FXint KUIRadioBox::getCurrentButton() const {
  FXint index = 0;
  for (FXWindow* w = getFirst(); w; w = w->getNext()) {
    FXRadioButton* button = dynamic_cast<FXRadioButton*>(w);
    if (!button) continue;
    // Only a full check counts; with no button checked the result is -1.
    if (button->getCheck() == TRUE) return index;
    ++index;
  }
  return -1;
}

void KUIRadioBox::setCurrentButton(FXint index, FXbool notify) {
  // An index out of range changes nothing, so -1 does not clear the selection.
  if (index < 0 || index >= getNumButtons()) return;
  adoptButtons();
  FXint i = 0;
  for (FXWindow* w = getFirst(); w; w = w->getNext()) {
    FXRadioButton* button = dynamic_cast<FXRadioButton*>(w);
    if (!button) continue;
    // Set without notification; the box sends a single message below instead of one for each
    // button.
    button->setCheck(i == index ? TRUE : FALSE, FALSE);
    ++i;
  }
  if (notify && target) target->tryHandle(this, FXSEL(SEL_COMMAND, message), (void*)(FXival)index);
}

FXint KUIRadioBox::getNumButtons() const {
  FXint n = 0;
  for (FXWindow* w = getFirst(); w; w = w->getNext())
    if (dynamic_cast<FXRadioButton*>(w)) ++n;
  return n;
}

FXRadioButton* KUIRadioBox::getButton(FXint index) const {
  FXint i = 0;
  for (FXWindow* w = getFirst(); w; w = w->getNext()) {
    FXRadioButton* button = dynamic_cast<FXRadioButton*>(w);
    if (!button) continue;
    if (i++ == index) return button;
  }
  return nullptr;
}

// Other children are skipped: with label, button, label, button, the last one has index 1. A null
// window, or one that is not a radio button directly in this box, gives -1.
FXint KUIRadioBox::indexOf(const FXWindow* wanted) const {
  if (!wanted) return -1;
  FXint i = 0;
  for (FXWindow* w = getFirst(); w; w = w->getNext()) {
    if (!dynamic_cast<FXRadioButton*>(w)) continue;
    if (w == wanted) return i;
    ++i;
  }
  return -1;
}
