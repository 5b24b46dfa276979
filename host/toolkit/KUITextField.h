#ifndef KUITEXTFIELD_H
#define KUITEXTFIELD_H

#include "toolkit/KUIDataComponent.h"
#include "values/atr_String.h"

#include <fx.h>

// Options of KUITextField; the bits below 0x20000 are FOX layout, frame and padding bits
// and apply to the field as a whole.
enum {
  KUITEXTFIELD_TEXT = 0,                 // Any text
  KUITEXTFIELD_INTEGER = 0x00020000,     // An integer entry
  KUITEXTFIELD_REAL = 0x00040000,        // A real-number entry
  KUITEXTFIELD_CHECKBUTTON = 0x00100000  // A check button before the label
};

// A labelled entry: [check button] label, text entry of ncols columns.
// The entry's SEL_CHANGED (each keystroke) and SEL_COMMAND (Enter, focus out after a change)
// go to the field's target with its selector, the field as sender and the text as data.
// The check button, when there is one, sends SEL_COMMAND with its own target and selector
// (none until setCheckButtonTarget/Selector), the field as sender and the new state as data.
// Reading the entry as a number: KUIDataComponent.
class KUITextField : public FXHorizontalFrame, public KUIDataComponent {
  FXDECLARE(KUITextField)
public:
  enum { ID_ENTRY = FXHorizontalFrame::ID_LAST, ID_CHECK, ID_LAST };

  KUITextField(FXComposite* parent, FXint ncols, const atr_String& label, FXObject* target = nullptr,
               FXSelector sel = 0, FXuint opts = 0, FXint x = 0, FXint y = 0, FXint w = 0, FXint h = 0,
               FXint pl = DEFAULT_PAD, FXint pr = DEFAULT_PAD, FXint pt = DEFAULT_PAD, FXint pb = DEFAULT_PAD);
  ~KUITextField() override;

  long onEntry(FXObject*, FXSelector, void*);
  long onCheck(FXObject*, FXSelector, void*);

  FXString getText() const;
  void setText(const FXString& text, FXbool notify = FALSE);
  void setValue(const char* text);
  void setValue(int value);
  void setValue(double value);  // written with up to 15 significant digits

  void setLabelText(const atr_String& label);
  FXString getLabelText() const;

  // The check button (null without KUITEXTFIELD_CHECKBUTTON).
  FXCheckButton* getCheckButton() const { return checkButton; }
  FXbool getCheck() const;
  void setCheck(FXbool on, FXbool notify = FALSE);
  // enableWithCheck: the entry is enabled only while the check button is on.
  void setCheckButtonTarget(FXObject* target, bool enableWithCheck = false);
  void setCheckButtonSelector(FXSelector sel) { checkSelector = sel; }
  FXObject* getCheckButtonTarget() const { return checkTarget; }
  FXSelector getCheckButtonSelector() const { return checkSelector; }

  void setSelection(FXint pos, FXint len);
  void setNumColumns(FXint ncols);
  FXint getNumColumns() const;

  void enable() override;
  void disable() override;

  FXTextField* getTextField() const { return entry; }
  FXLabel* getLabel() const { return label; }

protected:
  KUITextField() = default;
  std::string entryText() const override;
  void setEntryText(const std::string& text) override;

private:
  void updateEntryEnabling();

  FXCheckButton* checkButton = nullptr;
  FXLabel* label = nullptr;
  FXTextField* entry = nullptr;
  FXObject* checkTarget = nullptr;
  FXSelector checkSelector = 0;
  bool enableWithCheck = false;
  bool fieldEnabled = true;
};

#endif
