#ifndef KUIDIALOG_H
#define KUIDIALOG_H

#include "values/atr_String.h"

#include <fx.h>

// A toolkit dialog: FOX dialog box with a row of action buttons at the bottom.
//
// The action-button mask picks the buttons, shown left to right in this order:
//   0x40 OK, 0x01 Apply, 0x20 Yes, 0x80 No, 0x02 Cancel, 0x10 Dismiss.
// So 0x42 gives OK and Cancel, 0x43 OK, Apply and Cancel, 0xA0 Yes and No, 16 a single Dismiss.
// The first of OK, Yes and Dismiss is the default button (Enter); Escape and the close box
// press Cancel, else No, else Dismiss. Each button's alias name is its text without "&".
//
// Option words: the FOX decoration bits below 0x04000000 are used as given (0 means title,
// border, close box and resizable); 0x04000000 keeps the user from resizing the dialog and
// 0x08000000 drops the close box.
class KUIDialog : public FXDialogBox {
  FXDECLARE(KUIDialog)
public:
  enum {
    BUTTON_APPLY = 0x01,
    BUTTON_CANCEL = 0x02,
    BUTTON_DISMISS = 0x10,
    BUTTON_YES = 0x20,
    BUTTON_OK = 0x40,
    BUTTON_NO = 0x80
  };
  enum {
    OPTION_FIXED_SIZE = 0x04000000,
    OPTION_NO_CLOSE = 0x08000000
  };
  enum {
    ID_ACTION_OK = FXDialogBox::ID_LAST,
    ID_ACTION_APPLY,
    ID_ACTION_YES,
    ID_ACTION_NO,
    ID_ACTION_CANCEL,
    ID_ACTION_DISMISS,
    ID_LAST
  };

  KUIDialog(FXWindow* owner, const atr_String& title, FXuint buttons, FXuint options = 0, FXint x = 0, FXint y = 0,
            FXint w = 0, FXint h = 0);
  ~KUIDialog() override;

  long onCmdActionButton(FXObject*, FXSelector, void*);
  long onCmdEscape(FXObject*, FXSelector, void*);

  // Adds a button to the action row.
  FXButton* appendActionButton(const atr_String& label, FXObject* target, FXSelector id);
  // The action button of one BUTTON_ bit, or null.
  FXButton* getActionButton(FXuint button) const;

  void show() override;
  using FXDialogBox::show;
  void hide() override;

  // What pressing an action button does; the default hides the dialog.
  virtual void actionPressed(FXuint button);

  static int liveCount();
  static FXuint buttonOfSelector(FXSelector sel);

protected:
  KUIDialog();
  // Called after the dialog came up and after it went down, whichever show or hide was used.
  virtual void shownChanged(bool shown);

private:
  FXButton* addButton(const atr_String& label, FXObject* target, FXSelector id, FXuint style);

  FXHorizontalFrame* actionRow = nullptr;
  FXButton* actionButtons[6] = {};
  bool placed = false;
};

#endif
