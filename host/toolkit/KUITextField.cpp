/*
 * Builds a frame holding an optional check button, a label and a text entry, and makes them act as
 * one widget. Both active children target the field itself: its message map brings their messages
 * to onEntry and onCheck, which pass them on to the field's target or the separate check target
 * with the field as sender. Whether the entry is enabled depends on fieldEnabled, enableWithCheck
 * and the check state together, so each method that changes one of these calls updateEntryEnabling
 * instead of touching the entry directly.
 */
#include "toolkit/KUITextField.h"
#include "toolkit/KUIText.h"

#include <cstdio>

FXDEFMAP(KUITextField) KUITextFieldMap[] = {
    FXMAPFUNC(SEL_CHANGED, KUITextField::ID_ENTRY, KUITextField::onEntry),
    FXMAPFUNC(SEL_COMMAND, KUITextField::ID_ENTRY, KUITextField::onEntry),
    FXMAPFUNC(SEL_COMMAND, KUITextField::ID_CHECK, KUITextField::onCheck),
};

FXIMPLEMENT(KUITextField, FXHorizontalFrame, KUITextFieldMap, ARRAYNUMBER(KUITextFieldMap))

namespace {
// FOX layout, frame and packing bits; the widget's own start at 0x20000.
const FXuint FOX_BITS = 0x0001ffff;

// The real bit is tested first, so options carrying both number bits give a real entry; with
// neither bit the entry is text.
KUIDataComponent::Kind kindOf(FXuint opts) {
  if (opts & KUITEXTFIELD_REAL) return KUIDataComponent::KIND_REAL;
  if (opts & KUITEXTFIELD_INTEGER) return KUIDataComponent::KIND_INTEGER;
  return KUIDataComponent::KIND_TEXT;
}
}

// The options are split: the low 17 bits go to the FOX frame and the higher ones configure the
// field. For example 0x00120000 passes 0 to the frame, selects an integer entry and adds the check
// button. The children are packed from left to right in the order they are made here.
KUITextField::KUITextField(FXComposite* p, FXint ncols, const atr_String& text, FXObject* tgt, FXSelector sel,
                           FXuint opts, FXint x, FXint y, FXint w, FXint h, FXint pl, FXint pr, FXint pt, FXint pb)
    : FXHorizontalFrame(p, opts & FOX_BITS, x, y, w, h, pl, pr, pt, pb, 4, 0), KUIDataComponent(kindOf(opts)) {
  setTarget(tgt);
  setSelector(sel);
  if (opts & KUITEXTFIELD_CHECKBUTTON)
    checkButton = new FXCheckButton(this, FXString::null, this, ID_CHECK, CHECKBUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0,
                                    0, 0, 0, 0, 0, 0);
  label = new FXLabel(this, KUIText::display(text.Text()), nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y, 0,
                      0, 0, 0, 0, 0, 0, 0);
  // The FOX integer and real styles would refuse the keys of an expression: the value is read
  // and checked on reading.
  entry = new FXTextField(this, ncols, this, ID_ENTRY, TEXTFIELD_NORMAL | LAYOUT_CENTER_Y | LAYOUT_FILL_X);
  // A FOX frame starts without the enabled flag; the field as a whole starts enabled.
  FXHorizontalFrame::enable();
}

KUITextField::~KUITextField() = default;

long KUITextField::onEntry(FXObject*, FXSelector sel, void* ptr) {
  // Keeps the message type (changed or command) but replaces ID_ENTRY with the field's own
  // selector. Without a target the result is 0, meaning not handled.
  return target ? target->tryHandle(this, FXSEL(FXSELTYPE(sel), message), ptr) : 0;
}

long KUITextField::onCheck(FXObject*, FXSelector, void* ptr) {
  // The entry is switched before the check target hears of the click, so its handler finds the
  // entry in its new state.
  updateEntryEnabling();
  if (checkTarget) checkTarget->tryHandle(this, FXSEL(SEL_COMMAND, checkSelector), ptr);
  return 1;
}

FXString KUITextField::getText() const { return entry->getText(); }

void KUITextField::setText(const FXString& text, FXbool notify) { entry->setText(text, notify); }

void KUITextField::setValue(const char* text) { entry->setText(text ? text : ""); }

void KUITextField::setValue(int value) {
  // The longest 32-bit value, -2147483648, takes 11 characters and a terminator.
  char buf[16];
  std::snprintf(buf, sizeof(buf), "%d", value);
  entry->setText(buf);
}

void KUITextField::setValue(double value) {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%.15g", value);
  entry->setText(buf);
}

void KUITextField::setLabelText(const atr_String& text) { label->setText(KUIText::display(text.Text())); }

FXString KUITextField::getLabelText() const { return label->getText(); }

FXbool KUITextField::getCheck() const { return checkButton ? checkButton->getCheck() : FALSE; }

void KUITextField::setCheck(FXbool on, FXbool notify) {
  if (!checkButton) return;
  // The button is set silently; otherwise it would send ID_CHECK and onCheck would notify the
  // check target as well.
  checkButton->setCheck(on, FALSE);
  updateEntryEnabling();
  if (notify && checkTarget) checkTarget->tryHandle(this, FXSEL(SEL_COMMAND, checkSelector), (void*)(FXuval)on);
}

void KUITextField::setCheckButtonTarget(FXObject* tgt, bool gate) {
  checkTarget = tgt;
  enableWithCheck = gate;
  // A new gate applies at once, not only from the next click.
  updateEntryEnabling();
}

void KUITextField::setSelection(FXint pos, FXint len) { entry->setSelection(pos, len); }

void KUITextField::setNumColumns(FXint ncols) { entry->setNumColumns(ncols); }

FXint KUITextField::getNumColumns() const { return entry->getNumColumns(); }

void KUITextField::enable() {
  FXHorizontalFrame::enable();
  fieldEnabled = true;
  label->enable();
  if (checkButton) checkButton->enable();
  // Enabling the field does not always enable the entry: a gated entry whose check is off stays
  // disabled.
  updateEntryEnabling();
}

void KUITextField::disable() {
  FXHorizontalFrame::disable();
  fieldEnabled = false;
  label->disable();
  if (checkButton) checkButton->disable();
  updateEntryEnabling();
}

void KUITextField::updateEntryEnabling() {
  // The gate counts only when a check button exists; without one, the entry simply follows
  // fieldEnabled.
  bool on = fieldEnabled && (!enableWithCheck || !checkButton || checkButton->getCheck());
  if (on)
    entry->enable();
  else
    entry->disable();
}

std::string KUITextField::entryText() const { return entry->getText().text(); }

void KUITextField::setEntryText(const std::string& text) { entry->setText(text.c_str()); }
