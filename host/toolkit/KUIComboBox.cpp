/*
 * Puts a label and a FOX combo box into one frame that acts as a single widget towards its target.
 * The inner box sends its messages to the frame under ID_COMBO, and onCombo sends them on with the
 * frame's own selector and the frame as sender, so a target never deals with the inner box. Item
 * calls go straight to the inner box once their index is checked. The two entry functions at the
 * end give KUIDataComponent the text it reads as a number.
 */
#include "toolkit/KUIComboBox.h"
#include "toolkit/KUIText.h"

FXDEFMAP(KUIComboBox) KUIComboBoxMap[] = {
    FXMAPFUNC(SEL_CHANGED, KUIComboBox::ID_COMBO, KUIComboBox::onCombo),
    FXMAPFUNC(SEL_COMMAND, KUIComboBox::ID_COMBO, KUIComboBox::onCombo),
};

FXIMPLEMENT(KUIComboBox, FXHorizontalFrame, KUIComboBoxMap, ARRAYNUMBER(KUIComboBoxMap))

namespace {
// Masks the options handed to the base frame, so that KUICOMBOBOX_STATIC (0x01000000) is not taken
// there for a FOX option.
const FXuint FOX_BITS = 0x0001ffff;
}

KUIComboBox::KUIComboBox(FXComposite* p, FXint ncols, FXint nvis, const atr_String& text, FXObject* tgt,
                         FXSelector sel, FXuint opts, FXint x, FXint y, FXint w, FXint h, FXint pl, FXint pr, FXint pt,
                         FXint pb)
    : FXHorizontalFrame(p, opts & FOX_BITS, x, y, w, h, pl, pr, pt, pb, 4, 0), KUIDataComponent(KIND_REAL) {
  setTarget(tgt);
  setSelector(sel);
  label = new FXLabel(this, KUIText::display(text.Text()), nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y, 0,
                      0, 0, 0, 0, 0, 0, 0);
  FXuint style = FRAME_SUNKEN | FRAME_THICK | LAYOUT_CENTER_Y | LAYOUT_FILL_X;
  if (opts & KUICOMBOBOX_STATIC) style |= COMBOBOX_STATIC;
  combo = new FXComboBox(this, ncols, this, ID_COMBO, style);
  combo->setNumVisible(nvis > 0 ? nvis : 1);
}

KUIComboBox::~KUIComboBox() = default;

long KUIComboBox::onCombo(FXObject*, FXSelector sel, void* ptr) {
  if (!target) return 0;
  // The index itself travels in the data pointer: choosing the third item delivers 2, to be cast
  // back and not dereferenced. SEL_CHANGED passes on the data of the inner box as it came.
  if (FXSELTYPE(sel) == SEL_COMMAND)
    return target->tryHandle(this, FXSEL(SEL_COMMAND, message), (void*)(FXival)combo->getCurrentItem());
  return target->tryHandle(this, FXSEL(SEL_CHANGED, message), ptr);
}

FXint KUIComboBox::appendItem(const atr_String& text, void* data) {
  return combo->appendItem(KUIText::display(text.Text()), data);
}

void KUIComboBox::removeItem(FXint index) {
  if (index >= 0 && index < combo->getNumItems()) combo->removeItem(index);
}

void KUIComboBox::clearItems() { combo->clearItems(); }

FXint KUIComboBox::getNumItems() const { return combo->getNumItems(); }

FXString KUIComboBox::getItemText(FXint index) const {
  return index >= 0 && index < combo->getNumItems() ? combo->getItemText(index) : FXString::null;
}

// Null stands both for an index out of range and for an item appended without data.
void* KUIComboBox::getItemData(FXint index) const {
  return index >= 0 && index < combo->getNumItems() ? combo->getItemData(index) : nullptr;
}

FXint KUIComboBox::findItem(const FXString& text) const { return combo->findItem(text); }

FXint KUIComboBox::getCurrentItem() const { return combo->getCurrentItem(); }

void KUIComboBox::setCurrentItem(FXint index, FXbool notify) {
  // -1 is let through to mean no current item. With 3 items, -1 to 2 are accepted and 3 is ignored
  // without a message.
  if (index < -1 || index >= combo->getNumItems()) return;
  combo->setCurrentItem(index, notify);
}

FXString KUIComboBox::getText() const { return combo->getText(); }

void KUIComboBox::setText(const FXString& text) { combo->setText(text); }

// A FOX combo box kept static drops its list down on a click into its text, editable or not.
void KUIComboBox::setEditable(FXbool editable) {
  combo->setEditable(editable);
  FXuint style = combo->getComboStyle();
  combo->setComboStyle(editable ? style & ~COMBOBOX_STATIC : style | COMBOBOX_STATIC);
}

FXbool KUIComboBox::isEditable() const { return combo->isEditable(); }

void KUIComboBox::setNumVisible(FXint nvis) { combo->setNumVisible(nvis > 0 ? nvis : 1); }

void KUIComboBox::setLabelText(const atr_String& text) { label->setText(KUIText::display(text.Text())); }

FXString KUIComboBox::getLabelText() const { return label->getText(); }

void KUIComboBox::enable() {
  // FOX does not pass the enabled state of a frame on to its children, so both are switched here.
  FXHorizontalFrame::enable();
  label->enable();
  combo->enable();
}

void KUIComboBox::disable() {
  FXHorizontalFrame::disable();
  label->disable();
  combo->disable();
}

std::string KUIComboBox::entryText() const { return combo->getText().text(); }

void KUIComboBox::setEntryText(const std::string& text) { combo->setText(text.c_str()); }
