#ifndef KUICOMBOBOX_H
#define KUICOMBOBOX_H

#include "toolkit/KUIDataComponent.h"
#include "values/atr_String.h"

#include <fx.h>

// Options of KUIComboBox; the bits below 0x20000 are FOX layout, frame and padding bits.
enum {
  KUICOMBOBOX_NORMAL = 0,           // The text can be typed
  KUICOMBOBOX_STATIC = 0x01000000   // The text is chosen from the list only (until setEditable)
};

// A labelled drop-down list: label, combo box of ncols columns showing nvis items at a time.
// Items carry a text and a data pointer. Choosing an item sends SEL_COMMAND to the target with
// the item index as data; typing in an editable combo box sends SEL_CHANGED with the text, and
// Enter SEL_COMMAND with the current index (which typing does not change). The text is read
// as a number through KUIDataComponent.
class KUIComboBox : public FXHorizontalFrame, public KUIDataComponent {
  FXDECLARE(KUIComboBox)
public:
  enum { ID_COMBO = FXHorizontalFrame::ID_LAST, ID_LAST };

  KUIComboBox(FXComposite* parent, FXint ncols, FXint nvis, const atr_String& label, FXObject* target = nullptr,
              FXSelector sel = 0, FXuint opts = 0, FXint x = 0, FXint y = 0, FXint w = 0, FXint h = 0,
              FXint pl = DEFAULT_PAD, FXint pr = DEFAULT_PAD, FXint pt = DEFAULT_PAD, FXint pb = DEFAULT_PAD);
  ~KUIComboBox() override;

  long onCombo(FXObject*, FXSelector, void*);

  FXint appendItem(const atr_String& text, void* data = nullptr);
  void removeItem(FXint index);
  void clearItems();
  FXint getNumItems() const;
  FXString getItemText(FXint index) const;
  void* getItemData(FXint index) const;
  FXint findItem(const FXString& text) const;

  // -1 when there is no current item.
  FXint getCurrentItem() const;
  // Makes index current and shows its text; notify sends SEL_COMMAND as a choice would.
  void setCurrentItem(FXint index, FXbool notify = FALSE);

  FXString getText() const;
  void setText(const FXString& text);

  void setEditable(FXbool editable);
  FXbool isEditable() const;
  void setNumVisible(FXint nvis);

  void setLabelText(const atr_String& label);
  FXString getLabelText() const;

  void enable() override;
  void disable() override;

  FXComboBox* getComboBox() const { return combo; }
  FXLabel* getLabel() const { return label; }

protected:
  KUIComboBox() = default;
  std::string entryText() const override;
  void setEntryText(const std::string& text) override;

private:
  FXLabel* label = nullptr;
  FXComboBox* combo = nullptr;
};

#endif
