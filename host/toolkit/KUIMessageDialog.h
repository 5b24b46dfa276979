#ifndef KUIMESSAGEDIALOG_H
#define KUIMESSAGEDIALOG_H

#include "toolkit/KUIDialog.h"

// A message for the user: an icon, a text and a row of buttons; not modal.
//
// error shows the text with one OK button; warning shows it with the given action-button
// set (BUTTON_YES | BUTTON_NO: Yes and No). When the user presses a button the dialog goes away and, if it was
// given a target, sends it SEL_COMMAND with the given selector and the pressed button's reply
// identifier as data: REPLY_YES (59) for the affirmative button, Yes or OK; REPLY_NO for No,
// REPLY_CANCEL for Cancel. Escape and the close box press No, Cancel or else OK.
// The application's observers hear each dialog come up (KUIObserver::dialogShown) and, once
// it is answered, the answer (KUIObserver::messageAnswered).
// Alias prefix "KUIMessageDialog"; the buttons are named by their texts, the text "Message".
class KUIMessageDialog : public KUIDialog {
  FXDECLARE(KUIMessageDialog)
public:
  enum Kind { KIND_ERROR, KIND_WARNING };
  // Reply identifiers.
  enum {
    REPLY_YES    = 59,  /// Yes or OK was pressed
    REPLY_NO     = 60,  /// No was pressed
    REPLY_CANCEL = 61   /// Cancel was pressed
  };
  enum { ID_DISPOSE = KUIDialog::ID_LAST, ID_LAST };

  static KUIMessageDialog* error(FXWindow* owner, const atr_String& text, FXObject* target, FXSelector sel);
  // An error nobody answers, for a failure caught at the edge of an event: shown like error,
  // and a message that cannot be shown either is dropped, never thrown into FOX.
  static void report(FXWindow* owner, const atr_String& text) noexcept;
  static KUIMessageDialog* warning(FXWindow* owner, const atr_String& text, FXuint buttons, FXObject* target,
                                   FXSelector sel);

  // The icons the dialogs show; made on first use. releaseIcons deletes the message dialogs
  // that are left (unanswered) and the icons; the host calls it before the application goes.
  static FXIcon* getWarningIcon();
  static FXIcon* getErrorIcon();
  static void releaseIcons();

  // Reply identifier of an action-button bit (0 for none).
  static FXuint replyOf(FXuint button);
  // Number of message dialogs shown now.
  static int shownCount();
  // target is being deleted: the open message dialogs that would answer it answer nobody.
  static void forgetTarget(FXObject* target);
  // The moment asker showed its messages in is over: the open message dialogs that would
  // answer asker or that asker owns go now, unanswered, and send nothing.
  static void withdraw(FXObject* asker);

  ~KUIMessageDialog() override;

  long onCmdClose(FXObject*, FXSelector, void*);
  long onDispose(FXObject*, FXSelector, void*);

  void actionPressed(FXuint button) override;
  // "error" or "warning", and the text as given.
  const char* getMessageKind() const override;
  FXString getMessageText() const override;

  Kind getKind() const { return kind; }
  const FXString& getText() const { return text; }
  // The action-button bit the user pressed; 0 until answered.
  FXuint getAnswer() const { return answer; }
  FXObject* getReplyTarget() const { return replyTarget; }

protected:
  KUIMessageDialog() = default;

private:
  KUIMessageDialog(FXWindow* owner, Kind kind, const atr_String& text, FXuint buttons, FXObject* target,
                   FXSelector sel);
  void buildContent(const atr_String& message);
  void open();

  Kind kind = KIND_ERROR;
  FXString text;
  FXObject* replyTarget = nullptr;
  FXSelector replySelector = 0;
  FXuint answer = 0;
  bool withdrawn = false;
};

#endif
