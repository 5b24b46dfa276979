#ifndef KUIRADIOBOX_H
#define KUIRADIOBOX_H

#include "values/atr_String.h"

#include <fx.h>

// A group of radio buttons: the FXRadioButton children (made with the box as parent and no
// target: the box becomes their target), numbered from 0 in the order they were made; other
// children (swatches, labels) are laid out with them and not counted. One button is current;
// choosing a button makes it current, unchecks the others and sends the box's target
// SEL_COMMAND with the box's selector and the button index as data. The title, when not empty, is shown as a group-box title; options are those of
// FXGroupBox (layout, frame, title placement).
class KUIRadioBox : public FXGroupBox {
  FXDECLARE(KUIRadioBox)
public:
  enum { ID_BUTTON = FXGroupBox::ID_LAST, ID_LAST };

  KUIRadioBox(FXComposite* parent, const atr_String& title, FXObject* target = nullptr, FXSelector sel = 0,
              FXuint opts = 0, FXint x = 0, FXint y = 0, FXint w = 0, FXint h = 0, FXint pl = DEFAULT_SPACING,
              FXint pr = DEFAULT_SPACING, FXint pt = DEFAULT_SPACING, FXint pb = DEFAULT_SPACING,
              FXint hs = DEFAULT_SPACING, FXint vs = DEFAULT_SPACING);

  long onButton(FXObject*, FXSelector, void*);

  void create() override;
  void layout() override;

  // Index of the current button, -1 when none is.
  FXint getCurrentButton() const;
  // Makes button index current (checked, the others unchecked); notify sends the command.
  // An index outside the buttons changes nothing.
  void setCurrentButton(FXint index, FXbool notify = FALSE);

  FXint getNumButtons() const;
  FXRadioButton* getButton(FXint index) const;
  FXint indexOf(const FXWindow* button) const;

protected:
  KUIRadioBox() = default;

private:
  // Routes the children's choices through the box.
  void adoptButtons();
};

#endif
