// The toolkit's observers: what the application tells those who watch the GUI, in what order,
// and that an observer's coming and going is safe at any moment.
#include "zor_test_support.h"

#include "automation/KUIInputDriver.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIForm.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIObserver.h"
#include "toolkit/KUIToolsetGui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks what the application reports to its observers and in what order, set against the commands
// the same clicks deliver to a button's target. Clicks are injected through KUIInputDriver and
// then settled, so the expectations run once pending events are handled. Watcher and Catcher write
// plain lines of text, and when both use one Heard list a single comparison fixes their relative
// order. Callbacks run from inside a notification or a command, which lets a test remove observers
// or delete a dialog in the middle of a press.
typedef std::vector<std::string> Heard;

std::string pathOf(FXWindow* w) { return KUIAliasMap::instance()->pathOf(w); }

// Writes one line per hook it hears (raw events only counted), while it is added.
class Watcher : public KUIObserver {
public:
  // Counted apart from the ends, so a test can check that the two balance.
  void eventBegins(FXApp*, const FXRawEvent&) override { ++begun; }
  void eventEnds(const FXRawEvent&) override { ++ended; }
  void formActivated(FXWindow* sender) override { heard.push_back("activated " + pathOf(sender)); }
  void buttonPressed(FXWindow* button) override {
    // The line is written before the callback runs, so the log has the press whatever the callback
    // then does to the observer list.
    heard.push_back("pressed " + pathOf(button));
    if (onPress) onPress();
  }
  void dialogShown(KUIDialog& dialog) override { heard.push_back(std::string("shown ") + dialog.getTitle().text()); }
  void messageAnswered(KUIMessageDialog& dialog) override {
    heard.push_back(std::string("answered ") + dialog.getText().text());
  }
  Heard heard;
  int begun = 0, ended = 0;
  std::function<void()> onPress;
};

// Hears the commands of the buttons it is the target of: "command ID" and who sent it.
class Catcher : public FXObject {
public:
  // Overrides handle() itself, so messages arrive here without a FOX message map. Anything but a
  // command returns 0, not handled; an update is counted first and still reported as not handled.
  long handle(FXObject* sender, FXSelector sel, void*) override {
    if (FXSELTYPE(sel) == SEL_UPDATE) ++updates;
    if (FXSELTYPE(sel) != SEL_COMMAND) return 0;
    heard->push_back("command " + std::to_string(FXSELID(sel)));
    senders.push_back(sender);
    // Runs last because it may delete the dialog that holds the sender; nothing after it touches
    // the sender.
    if (then) then();
    return 1;
  }
  // Not owned. It must be set before the first command, which writes through it; updates may
  // arrive earlier.
  Heard* heard = nullptr;
  // Kept for comparing addresses; a sender may be gone by the time a test looks.
  std::vector<FXObject*> senders;
  int updates = 0;
  std::function<void()> then;
};

// The ID the appended button sends, which Catcher logs as "command 63".
const FXSelector EXTRA = 63;

class ExtraDialog : public KUIDialog {
public:
  ExtraDialog(Catcher* catcher)
      : KUIDialog(nullptr, atr_String::Format("%s", "Extra"), KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL) {
    // With this prefix the appended button is found as "ExtraDB/More", and the standard Cancel
    // button as "ExtraDB/Cancel" without being named here.
    KUIAliasMap::instance()->setPrefix(this, "ExtraDB");
    extra = appendActionButton(atr_String::Format("%s", "More"), catcher, EXTRA);
    KUIAliasMap::instance()->setName(extra, "More");
  }
  FXButton* extra = nullptr;
};

class ExtraForm : public KUIForm {
public:
  ExtraForm(KUIGuiObjectManager* owner, Catcher* c) : KUIForm(owner), catcher(c) {}
  KUIDialog* createFirstDialog() override { return new ExtraDialog(catcher); }
  Catcher* catcher;
};

class Observer : public ::testing::Test {
protected:
  void TearDown() override {
    // Takes down messages a failed test left up. If OK cannot be pressed, as on a Yes/No message,
    // the loop breaks instead of spinning forever.
    while (KUIMessageDialog::shownCount() > 0)
      if (!KUIInputDriver::answerMessage("OK")) break;
    settle();
  }
  // A failed ASSERT leaves this helper only; the calling test goes on to its next line.
  void click(FXWindow* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(KUIInputDriver::click(w));
    settle();
  }
};

TEST_F(Observer, HearsActivationsShowsPressesAndAnswersAsTheyHappen) {
  KUIToolsetGui toolset("Watched");
  Catcher catcher;
  ExtraForm form(&toolset, &catcher);
  FXDialogBox launcher(zorTestApp().getDialogOwner(), "launcher");
  // The form itself is the target of this plain FXButton, so the click is logged as "activated
  // Launcher/Go" and not as a press.
  FXButton* go = new FXButton(&launcher, "Go", nullptr, &form, 0);
  KUIAliasMap::instance()->setPrefix(&launcher, "Launcher");
  KUIAliasMap::instance()->setName(go, "Go");
  launcher.create();
  launcher.show();
  settle();

  Watcher watcher;
  zorTestApp().addObserver(&watcher);
  // One list for both, so "command 63" must fall between the press that caused it and the warning
  // shown next.
  catcher.heard = &watcher.heard;
  click(go);
  click(KUIAliasMap::instance()->resolve("ExtraDB/More"));
  KUIMessageDialog::warning(nullptr, atr_String::Format("%s", "Sure?"), KUIDialog::BUTTON_YES | KUIDialog::BUTTON_NO,
                            nullptr, 0);
  settle();
  click(KUIAliasMap::instance()->resolve("KUIMessageDialog/No"));
  // Escape presses Cancel.
  form.currentDialog()->handle(form.currentDialog(), FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), nullptr);
  zorTestApp().removeObserver(&watcher);
  // The last line comes from the ID_CANCEL message sent without a click: Escape's route is
  // reported as a press of the Cancel button.
  EXPECT_EQ(watcher.heard, (Heard{"activated Launcher/Go", "shown Extra", "pressed ExtraDB/More", "command 63",
                                  "shown Warning", "pressed KUIMessageDialog/No", "answered Sure?",
                                  "pressed ExtraDB/Cancel"}));
  EXPECT_GT(watcher.begun, 0) << "the clicks came through the event loop";
  // Equal because the watcher is added and removed between events, never halfway through one.
  EXPECT_EQ(watcher.begun, watcher.ended);
  EXPECT_EQ(watcher.getObserved(), nullptr);
}

// An appended button sends its target what a button given that target sends: its selector,
// itself as the sender, its GUI updates too.
TEST_F(Observer, AnAppendedActionButtonReachesItsTargetAsItsOwnWould) {
  Heard heard;
  Catcher catcher;
  catcher.heard = &heard;
  ExtraDialog* dialog = new ExtraDialog(&catcher);
  dialog->create();
  dialog->show();
  settle();
  EXPECT_EQ(dialog->extra->getSelector(), EXTRA);
  EXPECT_GT(catcher.updates, 0) << "the update pass reached the target";
  click(dialog->extra);
  EXPECT_EQ(heard, Heard{"command 63"});
  // The sender is the button, not the dialog it was appended to.
  EXPECT_EQ(catcher.senders, std::vector<FXObject*>{dialog->extra});
  EXPECT_TRUE(dialog->shown()) << "the button does only what its target does";
  delete dialog;
}

// The target may delete the dialog, and the button with it, while it handles the press.
TEST_F(Observer, AnAppendedButtonsTargetMayDeleteTheDialog) {
  Heard heard;
  Catcher catcher;
  catcher.heard = &heard;
  ExtraDialog* dialog = new ExtraDialog(&catcher);
  // Taken with the dialog already alive, so its deletion shows as one less.
  const int before = KUIDialog::liveCount();
  // Captured by reference, so the test sees the null and knows the deletion ran.
  catcher.then = [&dialog] {
    delete dialog;
    dialog = nullptr;
  };
  dialog->create();
  dialog->show();
  settle();
  // Added after the dialog is up, so the log starts with the press and has no "shown" line.
  Watcher watcher;
  zorTestApp().addObserver(&watcher);
  click(KUIAliasMap::instance()->resolve("ExtraDB/More"));
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(KUIDialog::liveCount(), before - 1);
  // The observer hears the press before the target gets the command; afterwards there would be no
  // button to take a path from.
  EXPECT_EQ(watcher.heard, Heard{"pressed ExtraDB/More"});
  EXPECT_EQ(heard, Heard{"command 63"});
}

TEST_F(Observer, ObserversComeAndGoSafelyAtAnyMoment) {
  KUIDialog* dialog = new KUIDialog(nullptr, atr_String::Format("%s", "Plain"), KUIDialog::BUTTON_OK);
  KUIAliasMap::instance()->setPrefix(dialog, "PlainDB");
  dialog->create();
  Watcher first, second;
  // On the heap so that the callback can delete it while it is still added.
  Watcher* third = new Watcher;
  zorTestApp().addObserver(&first);
  zorTestApp().addObserver(&first);  // once only
  zorTestApp().addObserver(&second);
  zorTestApp().addObserver(third);
  EXPECT_EQ(third->getObserved(), &zorTestApp());
  // The first to hear a press sends the second away and deletes the third: neither hears it.
  first.onPress = [&] {
    zorTestApp().removeObserver(&second);
    delete third;
    third = nullptr;
  };
  dialog->show();
  click(dialog->getActionButton(KUIDialog::BUTTON_OK));
  // One line for each happening, although this observer was added twice.
  EXPECT_EQ(first.heard, (Heard{"shown Plain", "pressed PlainDB/OK"}));
  EXPECT_EQ(second.heard, (Heard{"shown Plain"}));
  EXPECT_EQ(second.getObserved(), nullptr);
  first.onPress = nullptr;
  zorTestApp().removeObserver(&second);  // gone already: nothing happens
  dialog->show();
  // No settle() in between: show() tells the observers before it returns.
  EXPECT_EQ(first.heard.back(), "shown Plain");
  EXPECT_EQ(second.heard.size(), 1u);
  zorTestApp().removeObserver(&first);
  delete dialog;
}

}  // namespace
