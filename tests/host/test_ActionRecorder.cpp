// The action recorder hook: what forms, dialogs and the event loop report of the user's
// actions, and what they leave out.
#include "zor_test_support.h"

#include "automation/KUIActionRecorder.h"
#include "automation/KUIInputDriver.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIDataDialog.h"
#include "toolkit/KUIForm.h"
#include "toolkit/KUIToolsetGui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Last: its macros would spoil the headers above.
#include <X11/Xlib.h>

namespace {

typedef std::vector<std::string> Heard;

// Listens for as long as it lives: "action name value" per report, the widget by its name.
class Listener {
public:
  // The callback captures this, so the recorder reaches into the object until the destructor
  // clears it. A value is added after a space when there is one: a box switched on reads "toggle
  // WidgetsDB/Check on", a button without a value just "press PlainDB/Apply".
  Listener() {
    KUIActionRecorder::setObserver([this](FXWindow* w, KUIActionRecorder::Action what, const FXString& value) {
      std::string line = std::string(KUIActionRecorder::actionName(what)) + " " + KUIAliasMap::instance()->pathOf(w);
      if (!value.empty()) line += " " + std::string(value.text());
      heard.push_back(line);
    });
  }
  // Clears the observer outright and restores no earlier one, so two listeners must not overlap:
  // the end of either would leave the other deaf.
  ~Listener() { KUIActionRecorder::setObserver(nullptr); }
  Heard heard;
};

// ASSERT_TRUE returns from this helper alone. A click that fails marks the test as failed, but the
// caller still runs its next line.
void press(FXWindow* w) { ASSERT_TRUE(KUIInputDriver::clickAt(w, 3, 3)); }

class PlainDialog : public KUIDataDialog {
public:
  explicit PlainDialog(KUIGuiMode* mode) : KUIDataDialog(mode, atr_String::Format("%s", "Plain"),
                      KUIDialog::BUTTON_OK | KUIDialog::BUTTON_APPLY | KUIDialog::BUTTON_CANCEL) {
    // The prefix is what makes the action buttons addressable as "PlainDB/Apply" and gives the
    // reports their path; the test names no button of this dialog itself.
    KUIAliasMap::instance()->setPrefix(this, "PlainDB");
  }
};

class PlainForm : public KUIForm {
public:
  explicit PlainForm(KUIGuiObjectManager* owner) : KUIForm(owner) {}
  KUIDialog* createFirstDialog() override { return new PlainDialog(this); }
};

TEST(ActionRecorder, FormsAndDialogsReportActivationsAndActionButtons) {
  KUIToolsetGui toolset("Recorded");
  PlainForm form(&toolset);
  FXDialogBox box(zorTestApp().getDialogOwner(), "launcher");
  // The form is the button's target, so the click alone brings up the dialog. The test never opens
  // it directly.
  FXButton* launcher = new FXButton(&box, "Go", nullptr, &form, 0);
  KUIAliasMap::instance()->setPrefix(&box, "Launcher");
  KUIAliasMap::instance()->setName(launcher, "Go");
  box.create();
  box.show();
  settle();

  // Created after the setup has settled, so the list holds just what the three actions below
  // cause.
  Listener listener;
  press(launcher);
  settle();
  press(KUIAliasMap::instance()->resolve("PlainDB/Apply"));
  // Cancel comes as a command message to the dialog, without a click, and must still be reported
  // as a press of that button.
  form.currentDialog()->handle(form.currentDialog(), FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), nullptr);
  // The launcher's click is heard once, as "activate"; no additional "press Launcher/Go" may
  // appear.
  EXPECT_EQ(listener.heard, (Heard{"activate Launcher/Go", "press PlainDB/Apply", "press PlainDB/Cancel"}));
}

TEST(ActionRecorder, ReportsWidgetsWhoseStateAnInputChanged) {
  FXDialogBox box(zorTestApp().getDialogOwner(), "widgets");
  KUIAliasMap::instance()->setPrefix(&box, "WidgetsDB");
  FXCheckButton* check = new FXCheckButton(&box, "check");
  FXRadioButton* radio = new FXRadioButton(&box, "radio");
  FXList* list = new FXList(&box, nullptr, 0, LIST_BROWSESELECT | LAYOUT_FIX_HEIGHT, 0, 0, 100, 60);
  list->appendItem("first");
  list->appendItem("second");
  FXTextField* field = new FXTextField(&box, 10);
  FXButton* button = new FXButton(&box, "plain");
  const char* names[] = {"Check", "Radio", "List", "Field", "Button"};
  FXWindow* widgets[] = {check, radio, list, field, button};
  // names[i] belongs to widgets[i]. A widget added to one array needs its entry in the other, and
  // the bound 5 has to follow.
  for (int i = 0; i < 5; ++i) KUIAliasMap::instance()->setName(widgets[i], names[i]);
  box.create();
  box.show();
  settle();

  Listener listener;
  // Two clicks on the same box change its state twice and so give two reports, first on, then off.
  press(check);
  press(check);
  press(radio);
  press(radio);  // checked already: no change
  press(button);  // a push button has no state to report
  // The second item of the list, as the mouse picks it.
  ASSERT_TRUE(KUIInputDriver::clickItem(list, 1));
  // setText involves no mouse or key, so the test makes the bracket by hand. The field is empty at
  // the press and holds "typed" at the release; that difference is what gets reported.
  KUIActionRecorder::pressBegins(field);
  field->setText("typed");
  KUIActionRecorder::releaseEnds();
  KUIActionRecorder::releaseEnds();  // nothing pressed: nothing to report
  EXPECT_EQ(listener.heard, (Heard{"toggle WidgetsDB/Check on", "toggle WidgetsDB/Check off", "choose WidgetsDB/Radio",
                                   "choose WidgetsDB/List second", "type WidgetsDB/Field typed"}));
}

TEST(ActionRecorder, AWidgetThatWentAwayDuringTheInputIsNotReported) {
  // On the heap, because the box has to die between press and release. The recorder still has the
  // check button from pressBegins and must notice that it is gone.
  FXDialogBox* box = new FXDialogBox(zorTestApp().getDialogOwner(), "going");
  FXCheckButton* check = new FXCheckButton(box, "check");
  box->create();
  Listener listener;
  KUIActionRecorder::pressBegins(check);
  delete box;
  KUIActionRecorder::releaseEnds();
  EXPECT_TRUE(listener.heard.empty());
}

TEST(ActionRecorder, WatchesNothingWithoutAnObserver) {
  FXDialogBox box(zorTestApp().getDialogOwner(), "unwatched");
  FXCheckButton* check = new FXCheckButton(&box, "check");
  box.create();
  // Holds only if the tests that ran before have cleared their observer, which is why Listener
  // does so in its destructor.
  EXPECT_FALSE(KUIActionRecorder::isObserving());
  KUIActionRecorder::pressBegins(check);
  // The state really changes inside the bracket, so the silence below comes from the observer
  // missing at the press and not from an unchanged box.
  check->setCheck(TRUE);
  Listener listener;  // comes too late for that press
  KUIActionRecorder::releaseEnds();
  EXPECT_TRUE(listener.heard.empty());
}

// A click from the X server, through the application's event loop.
TEST(ActionRecorder, TheEventLoopBracketsRealMouseInput) {
  FXDialogBox box(zorTestApp().getDialogOwner(), "x events");
  KUIAliasMap::instance()->setPrefix(&box, "XDB");
  FXCheckButton* check = new FXCheckButton(&box, "check");
  KUIAliasMap::instance()->setName(check, "Check");
  box.create();
  box.show();
  settle();

  Listener listener;
  // Zeroed first, so the event fields not set below are 0. XEvent is a union whose type member
  // overlays the one of xbutton, so changing ev.type turns the same record from a press into a
  // release.
  XEvent ev = {};
  ev.xbutton.display = (Display*)zorTestApp().getDisplay();
  // id() names the server's window, which exists only after create(); the event therefore cannot
  // be filled in earlier.
  ev.xbutton.window = (Window)check->id();
  ev.xbutton.root = (Window)zorTestApp().getRootWindow()->id();
  ev.xbutton.x = 4;
  ev.xbutton.y = 4;
  ev.xbutton.button = Button1;
  ev.xbutton.same_screen = True;
  ev.xbutton.time = CurrentTime;
  ev.type = ButtonPress;
  zorTestApp().dispatchEvent(ev);
  ev.type = ButtonRelease;
  // X gives the button state as it was just before the event: nothing held at the press, button 1
  // held at the release.
  ev.xbutton.state = Button1Mask;
  zorTestApp().dispatchEvent(ev);
  EXPECT_TRUE(check->getCheck());
  EXPECT_EQ(listener.heard, Heard{"toggle XDB/Check on"});
}

}  // namespace
