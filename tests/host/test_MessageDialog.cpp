// Message dialogs: their buttons, the reply each button sends, the observer, the icons.
#include "zor_test_support.h"
#include "MessageWatch.h"

#include "automation/KUIActionRecorder.h"
#include "automation/KUIInputDriver.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIMessageDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the replies the dialogs send.
class ReplyCatcher : public FXObject {
  // Declares the metaclass and the handle() override that FOX needs to route messages through the
  // map below; FXIMPLEMENT supplies the matching definitions.
  FXDECLARE(ReplyCatcher)
public:
  // Each test passes this number along with the catcher. The map lists only this one, so a reply
  // sent under another number would not be recorded.
  enum { ID_REPLY = 7 };
  long onReply(FXObject* sender, FXSelector, void* ptr) {
    // The reply number travels in the pointer argument itself and points to nothing. It is cast
    // through FXuval, an integer as wide as a pointer, before it is narrowed.
    replies.push_back((FXuint)(FXuval)ptr);
    senders.push_back(sender);
    return 1;
  }
  std::vector<FXuint> replies;
  // Parallel to replies: senders[i] sent replies[i]. The pointers serve for comparison only, since
  // an answered dialog is soon deleted.
  std::vector<FXObject*> senders;
};
FXDEFMAP(ReplyCatcher) ReplyCatcherMap[] = {FXMAPFUNC(SEL_COMMAND, ReplyCatcher::ID_REPLY, ReplyCatcher::onReply)};
FXIMPLEMENT(ReplyCatcher, FXObject, ReplyCatcherMap, ARRAYNUMBER(ReplyCatcherMap))

void click(FXWindow* w) {
  // A fatal assertion needs a void function and leaves only this helper, so after a failed click
  // the calling test still runs on.
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(KUIInputDriver::click(w));
}

// Asks for one button bit at a time and skips those the dialog lacks. The texts therefore come in
// the order of this list, whatever the layout on screen: a dialog with No and Yes gives {"Yes",
// "No"}.
std::vector<std::string> buttonTexts(KUIMessageDialog* d) {
  std::vector<std::string> texts;
  for (FXuint bit : {KUIDialog::BUTTON_OK, KUIDialog::BUTTON_APPLY, KUIDialog::BUTTON_YES, KUIDialog::BUTTON_NO,
                     KUIDialog::BUTTON_CANCEL, KUIDialog::BUTTON_DISMISS})
    if (FXButton* b = d->getActionButton(bit)) texts.push_back(b->getText().text());
  return texts;
}

TEST(MessageDialog, ErrorShowsItsTextWithOneOkButtonAndIsNotModal) {
  ReplyCatcher catcher;
  // The text goes in as an argument of "%s", so its percent sign is not read as a format. The
  // quotes and the line break check that it arrives unchanged.
  KUIMessageDialog* d = KUIMessageDialog::error(nullptr, atr_String::Format("%s", "100% \"wrong\"\nreally"), &catcher,
                                                ReplyCatcher::ID_REPLY);
  settle();
  EXPECT_TRUE(d->shown());
  // error() has already returned with the dialog open, and no modal window holds back the rest of
  // the application.
  EXPECT_EQ(zorTestApp().getModalWindow(), nullptr);
  EXPECT_EQ(d->getKind(), KUIMessageDialog::KIND_ERROR);
  EXPECT_STREQ(d->getTitle().text(), "Error");
  EXPECT_STREQ(d->getText().text(), "100% \"wrong\"\nreally");
  FXLabel* message = dynamic_cast<FXLabel*>(KUIAliasMap::instance()->resolve("KUIMessageDialog/Message"));
  ASSERT_NE(message, nullptr);
  EXPECT_STREQ(message->getText().text(), "100% \"wrong\"\nreally");
  EXPECT_EQ(buttonTexts(d), std::vector<std::string>{"OK"});
  EXPECT_EQ(KUIMessageDialog::shownCount(), 1);

  click(KUIAliasMap::instance()->resolve("KUIMessageDialog/OK"));
  // Checked before settle(), so the reply has to be sent during the click itself. After the
  // settle() below the dialog is gone and d must not be used.
  EXPECT_EQ(catcher.replies, std::vector<FXuint>{KUIMessageDialog::REPLY_YES});
  EXPECT_EQ(catcher.senders, std::vector<FXObject*>{d});
  settle();
  EXPECT_EQ(KUIMessageDialog::shownCount(), 0);
  EXPECT_EQ(KUIAliasMap::instance()->resolve("KUIMessageDialog/OK"), nullptr) << "the dialog is gone";
}

TEST(MessageDialog, EachButtonOfAWarningRepliesWithItsIdentifier) {
  // The replies are literal numbers, so a changed value of the constants would fail here. OK and
  // Yes both reply 59, No 60 and Cancel 61; a button mask of 0 still yields an OK button.
  struct Case {
    FXuint buttons;
    std::vector<std::string> texts;
    const char* pressed;
    FXuint reply;
  } cases[] = {
      {KUIDialog::BUTTON_YES | KUIDialog::BUTTON_NO, {"Yes", "No"}, "Yes", 59},
      {KUIDialog::BUTTON_YES | KUIDialog::BUTTON_NO, {"Yes", "No"}, "No", 60},
      {KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL, {"OK", "Cancel"}, "OK", 59},
      {KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL, {"OK", "Cancel"}, "Cancel", 61},
      {0, {"OK"}, "OK", 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    ReplyCatcher catcher;
    KUIMessageDialog* d = KUIMessageDialog::warning(nullptr, atr_String::Format("%s", "Go on?"), c.buttons, &catcher,
                                                    ReplyCatcher::ID_REPLY);
    settle();
    EXPECT_STREQ(d->getTitle().text(), "Warning");
    EXPECT_EQ(buttonTexts(d), c.texts);
    // The path depends only on the button's text, for example KUIMessageDialog/No, and is the same
    // for every row with that button. The check at the end of the pass makes sure this row's
    // dialog is gone before the next one opens.
    click(KUIAliasMap::instance()->resolve(std::string("KUIMessageDialog/") + c.pressed));
    EXPECT_EQ(catcher.replies, std::vector<FXuint>{c.reply});
    settle();
    EXPECT_EQ(KUIMessageDialog::shownCount(), 0);
  }
}

// Closing without a button counts as No where the dialog has a No button, as in the two warning
// rows. The error has only OK, so its close box replies REPLY_YES.
TEST(MessageDialog, EscapeAndTheCloseBoxAnswerNoOrElseOk) {
  struct Case {
    bool warning;
    FXSelector how;
    FXuint reply;
  } cases[] = {
      {true, FXSEL(SEL_CLOSE, 0), KUIMessageDialog::REPLY_NO},
      {true, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), KUIMessageDialog::REPLY_NO},
      {false, FXSEL(SEL_CLOSE, 0), KUIMessageDialog::REPLY_YES},
  };
  for (const Case& c : cases) {
    ReplyCatcher catcher;
    KUIMessageDialog* d =
        c.warning ? KUIMessageDialog::warning(nullptr, atr_String::Format("%s", "Sure?"),
                                                  KUIDialog::BUTTON_YES | KUIDialog::BUTTON_NO, &catcher,
                                              ReplyCatcher::ID_REPLY)
                  : KUIMessageDialog::error(nullptr, atr_String::Format("%s", "No."), &catcher, ReplyCatcher::ID_REPLY);
    settle();
    // The message a close box or Escape would cause is handed straight to the dialog. Both calls
    // come before settle(), while the answered dialog still exists.
    d->handle(d, c.how, nullptr);
    d->handle(d, c.how, nullptr);  // a second close of an answered dialog sends nothing more
    EXPECT_EQ(catcher.replies, std::vector<FXuint>{c.reply});
    settle();
    EXPECT_EQ(KUIMessageDialog::shownCount(), 0);
  }
}

TEST(MessageDialog, TheObserverHearsEachDialogAndItsAnswerAndTheRecorderThePress) {
  std::vector<std::string> heard;
  auto hear = [&](const char* what) {
    // The label is captured by value because the parameter ends with the outer call, while heard
    // is shared by both observers.
    return [&heard, what](const KUIMessageDialog& d) {
      heard.push_back(std::string(what) + d.getText().text() + " " + std::to_string(d.getAnswer()));
    };
  };
  MessageWatch messageWatch;
  messageWatch.start(hear("shown "), hear("answered "));
  std::vector<std::string> recorded;
  // This observer writes to a local vector, so it has to be removed before the test returns;
  // otherwise a later press would reach a dead object.
  KUIActionRecorder::setObserver([&](FXWindow* w, KUIActionRecorder::Action what, const FXString&) {
    recorded.push_back(std::string(KUIActionRecorder::actionName(what)) + " " + KUIAliasMap::instance()->pathOf(w));
  });
  KUIMessageDialog::warning(nullptr, atr_String::Format("%s", "Quit?"), KUIDialog::BUTTON_YES | KUIDialog::BUTTON_NO, nullptr, 0);  // no target: no reply
  click(KUIAliasMap::instance()->resolve("KUIMessageDialog/No"));
  settle();
  messageWatch.stop();
  KUIActionRecorder::setObserver(nullptr);
  // getAnswer() is 0 while the question is open. Afterwards it is 128 for No, which is not the
  // number 60 that No sends to a target.
  EXPECT_EQ(heard, (std::vector<std::string>{"shown Quit? 0", "answered Quit? 128"}));
  EXPECT_EQ(recorded, std::vector<std::string>{"press KUIMessageDialog/No"});
}

// The dialog that asked may go while its question is open (its form destroyed its dialogs):
// the answer then reaches nobody instead of a deleted object.
TEST(MessageDialog, AQuestionWhoseAskerWasDeletedAnswersNobody) {
  KUIDialog* asker = new KUIDialog(nullptr, atr_String::Format("%s", "asker"), KUIDialog::BUTTON_OK);
  KUIMessageDialog* question = KUIMessageDialog::warning(nullptr, atr_String::Format("%s", "Go on?"),
                                                         KUIDialog::BUTTON_YES | KUIDialog::BUTTON_NO, asker,
                                                         KUIDialog::ID_ACTION_OK);
  settle();
  ASSERT_EQ(question->getReplyTarget(), asker);
  delete asker;
  // The question drops its target as soon as the asker is deleted, before any event is processed.
  // The Yes below then only closes the dialog.
  EXPECT_EQ(question->getReplyTarget(), nullptr);
  click(KUIAliasMap::instance()->resolve("KUIMessageDialog/Yes"));
  settle();
  EXPECT_EQ(KUIMessageDialog::shownCount(), 0);
}

// Messages that no longer fit their asker's moment go without an answer; the others stay.
TEST(MessageDialog, WithdrawnMessagesGoWithoutAnsweringAndTheOthersStay) {
  // Two separate targets, because withdraw() picks out questions by the object they would answer.
  ReplyCatcher asker, other;
  std::vector<std::string> heard;
  MessageWatch messageWatch;
  messageWatch.start(nullptr, [&heard](const KUIMessageDialog& d) { heard.push_back(d.getText().text()); });
  const FXuint yesNo = KUIDialog::BUTTON_YES | KUIDialog::BUTTON_NO;
  KUIMessageDialog* mine = KUIMessageDialog::warning(nullptr, atr_String::Format("%s", "mine"), yesNo, &asker,
                                                     ReplyCatcher::ID_REPLY);
  KUIMessageDialog* theirs = KUIMessageDialog::warning(nullptr, atr_String::Format("%s", "theirs"), yesNo, &other,
                                                       ReplyCatcher::ID_REPLY);
  // This error has neither owner nor target, and it stays open to the end of the test as one of
  // the messages that must not be withdrawn.
  KUIMessageDialog::error(nullptr, atr_String::Format("%s", "an error"), nullptr, 0);
  settle();
  ASSERT_EQ(KUIMessageDialog::shownCount(), 3);
  KUIMessageDialog::withdraw(&asker);
  // A withdrawn dialog is hidden and loses its target at once but is deleted later, so mine can be
  // used until the next settle().
  EXPECT_FALSE(mine->shown());
  EXPECT_EQ(mine->getReplyTarget(), nullptr);
  EXPECT_TRUE(theirs->shown());
  EXPECT_EQ(KUIMessageDialog::shownCount(), 2);
  // Its buttons do nothing any more, however they are reached.
  mine->actionPressed(KUIDialog::BUTTON_YES);
  settle();  // and it is disposed of
  EXPECT_TRUE(asker.replies.empty());
  EXPECT_TRUE(heard.empty()) << "a withdrawn question was never answered";
  // Null matches nothing, not even the error that has no target: the count stays at 2.
  KUIMessageDialog::withdraw(nullptr);
  EXPECT_EQ(KUIMessageDialog::shownCount(), 2);
  // What a window owns goes with it too, errors included.
  KUIDialog* window = new KUIDialog(nullptr, atr_String::Format("%s", "window"), KUIDialog::BUTTON_OK);
  window->create();
  // There is no reply target here, so withdraw(window) can find this dialog only through its
  // owner. The count goes from 3 back to 2.
  KUIMessageDialog* owned = KUIMessageDialog::error(window, atr_String::Format("%s", "owned"), nullptr, 0);
  settle();
  ASSERT_TRUE(owned->shown());
  KUIMessageDialog::withdraw(window);
  EXPECT_FALSE(owned->shown());
  EXPECT_EQ(KUIMessageDialog::shownCount(), 2);
  // Lets the withdrawn dialog be disposed of before its owner is deleted.
  settle();
  delete window;
  // Pressed through its own pointer, since two message dialogs are still open. That it replies
  // shows the withdrawals left its target alone.
  click(theirs->getActionButton(KUIDialog::BUTTON_YES));
  settle();
  EXPECT_EQ(other.replies, std::vector<FXuint>{KUIMessageDialog::REPLY_YES});
  messageWatch.stop();
  // Also closes the error still open from above, so the next test starts with no message shown.
  KUIMessageDialog::releaseIcons();
}

TEST(MessageDialog, IconsAreMadeOnceUntilReleasedAndReleaseClosesWhatIsLeft) {
  FXIcon* warning = KUIMessageDialog::getWarningIcon();
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->getWidth(), 32);
  EXPECT_EQ(warning->getHeight(), 32);
  // The same pointer comes back, so the icon is shared between calls and belongs to the dialog
  // class, not to the caller.
  EXPECT_EQ(KUIMessageDialog::getWarningIcon(), warning);
  EXPECT_NE(KUIMessageDialog::getErrorIcon(), warning);
  // The corner is transparent, the middle of the triangle is not.
  EXPECT_EQ(warning->getPixel(0, 0), warning->getTransparentColor());
  // Column 16 is the middle of the 32 pixels, and row 20 lies a little below half height.
  EXPECT_NE(warning->getPixel(16, 20), warning->getTransparentColor());

  KUIMessageDialog::error(nullptr, atr_String::Format("%s", "left open"), nullptr, 0);
  settle();
  EXPECT_EQ(KUIMessageDialog::shownCount(), 1);
  // Closes open dialogs along with the icons, without waiting for settle(). The warning pointer
  // taken above must not be used after this.
  KUIMessageDialog::releaseIcons();
  EXPECT_EQ(KUIMessageDialog::shownCount(), 0);
  EXPECT_NE(KUIMessageDialog::getWarningIcon(), nullptr) << "made again on the next use";
  // The check above made the icon again, so it is released a second time.
  KUIMessageDialog::releaseIcons();
}

}  // namespace
