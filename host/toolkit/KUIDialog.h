#ifndef KUIDIALOG_H
#define KUIDIALOG_H

#include "values/atr_String.h"

#include <fx.h>

#include <vector>

class KUIActionRelay;

// A toolkit dialog: FOX dialog box with a row of action buttons at the bottom.
//
// The action-button mask, BUTTON_ bits combined by name, picks the buttons, shown left to
// right in the order OK, Apply, Yes, No, Cancel, Dismiss (BUTTON_OK | BUTTON_CANCEL is 0x42,
// BUTTON_OK | BUTTON_APPLY | BUTTON_CANCEL 0x43, BUTTON_YES | BUTTON_NO 0xA0).
// The first of OK, Yes and Dismiss is the default button (Enter); Escape and the close box
// press Cancel, else No, else Dismiss. Each button's alias name is its text without "&".
//
// Every press of an action button, those appended included, is told to the application's
// observers (KUIObserver::buttonPressed) before it is acted on, and every show
// (KUIObserver::dialogShown).
//
// Option words: FOX decoration bits (OPTION_FOX_DECORATIONS) are used as given, 0 meaning
// title, border, close box and resizable; OPTION_ bits above them are the toolkit's own.
class KUIDialog : public FXDialogBox {
  FXDECLARE(KUIDialog)
public:
  // Action buttons.
  enum {
    BUTTON_APPLY   = 0x01,  /// Apply: commits and keeps the dialog open
    BUTTON_CANCEL  = 0x02,  /// Cancel: closes without committing
    BUTTON_DISMISS = 0x10,  /// Dismiss: the one button of a dialog that only shows something
    BUTTON_YES     = 0x20,  /// Yes: the affirmative answer to a question
    BUTTON_OK      = 0x40,  /// OK: commits and closes
    BUTTON_NO      = 0x80   /// No: the negative answer to a question
  };
  // Option words.
  enum {
    OPTION_FOX_DECORATIONS = 0x03ffffff,  /// FOX decoration bits, passed on as given
    OPTION_FIXED_SIZE      = 0x04000000,  /// The user cannot resize the dialog
    OPTION_NO_CLOSE        = 0x08000000   /// No close box in the title bar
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

  // Adds a button to the action row. It sends its messages to target with the selector id, as
  // a button given them does; a toolkit relay between the two tells the observers of its
  // presses first (so the button's own target is that relay).
  FXButton* appendActionButton(const atr_String& label, FXObject* target, FXSelector id);
  // Resizes the dialog to its default width and height. Until the toolkit's fonts are
  // created no text can be measured: the size is left as it is then. Before the dialog's
  // window is made, the resize waits for create(), which measures the tree once its windows
  // and their fonts are made (as it does for a dialog without a size), however often it was
  // asked for.
  void resizeToDefault();
  // The dialog comes up where other stands (a dialog made to take its place), not over its owner.
  void takePlaceOf(const KUIDialog& other);

  // The action button of one BUTTON_ bit, or null.
  FXButton* getActionButton(FXuint button) const;

  // A dialog created again after a destroy keeps its alias names. A dialog without a size, or
  // asked for its default one before, is measured once its windows and fonts are made.
  void create() override;
  void show() override;
  using FXDialogBox::show;
  void hide() override;

  // What pressing an action button does; the default hides the dialog.
  virtual void actionPressed(FXuint button);

  // What the dialog tells the user, for those who watch the GUI (a traffic log): the kind of
  // its message ("error", "warning") and the text as the dialog shows it. A dialog of entries
  // tells nothing: the base gives no kind (null) and no text.
  virtual const char* getMessageKind() const;
  virtual FXString getMessageText() const;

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
  bool createdOnce = false;
  bool defaultSizePending = false;  // resizeToDefault() before the window was made
  std::vector<KUIActionRelay*> relays;  // of the appended action buttons
};

#endif
