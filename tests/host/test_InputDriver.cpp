// Typing through the input driver: a long text reaches the field as its keys would bring
// it (the same text, the same commands to the target with the same text before them, the
// same recorded line), and at a cost in proportion to its length.
#include "zor_test_support.h"

#include "automation/KUIActionRecorder.h"
#include "automation/KUIInputDriver.h"

#include <fxkeys.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Last: its macros would spoil the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// What the field tells its target: each command with the text the last change left.
class FieldTarget : public FXObject {
  FXDECLARE(FieldTarget)
public:
  enum { ID_FIELD = 1 };
  long onChanged(FXObject*, FXSelector, void* ptr) {
    lastChanged = static_cast<const char*>(ptr);
    changedBytes += lastChanged.size();
    return 1;
  }
  long onCommand(FXObject*, FXSelector, void* ptr) {
    heard.push_back("command \"" + std::string(static_cast<const char*>(ptr)) + "\" after \"" + lastChanged + "\"");
    return 1;
  }

  std::vector<std::string> heard;
  std::string lastChanged;
  size_t changedBytes = 0;  // the text handed over in all change messages together
};

FXDEFMAP(FieldTarget) FieldTargetMap[] = {
    FXMAPFUNC(SEL_CHANGED, FieldTarget::ID_FIELD, FieldTarget::onChanged),
    FXMAPFUNC(SEL_COMMAND, FieldTarget::ID_FIELD, FieldTarget::onCommand),
};
FXIMPLEMENT(FieldTarget, FXObject, FieldTargetMap, ARRAYNUMBER(FieldTargetMap))

// A shown window with one text field bound to a FieldTarget, and what the recorder hears.
struct Typing {
  Typing() {
    window = new FXMainWindow(&zorTestApp(), "typing", nullptr, nullptr, DECOR_ALL, 0, 0, 400, 60);
    field = new FXTextField(window, 30, &target, FieldTarget::ID_FIELD, TEXTFIELD_NORMAL | LAYOUT_FILL_X);
    window->create();
    window->show();
    settle();
  }
  // The recorder hears one listener at a time: this one, until the next listens.
  void listen() {
    KUIActionRecorder::setObserver([this](FXWindow*, KUIActionRecorder::Action what, const FXString& value) {
      if (what == KUIActionRecorder::TYPE) recorded = value.text();
    });
  }
  ~Typing() {
    KUIActionRecorder::setObserver(nullptr);
    delete window;
  }

  FieldTarget target;
  FXMainWindow* window;
  FXTextField* field;
  std::string recorded;  // the text of the last typing the recorder heard
};

// What a person does: click, End, Backspace until empty, every character as a key, Enter.
void typeByKeys(FXTextField* field, const std::string& text) {
  KUIInputDriver::click(field);
  KUIInputDriver::key(field, KEY_End, "");
  while (!field->getText().empty()) KUIInputDriver::key(field, KEY_BackSpace, "");
  for (char c : text) {
    char typed[2] = {c, 0};
    if (c == '\n')
      KUIInputDriver::key(field, KEY_Return, "\r");
    else if (c == '\t')
      KUIInputDriver::key(field, KEY_Tab, "\t");
    else
      KUIInputDriver::key(field, (FXuchar)c, typed, (c >= 'A' && c <= 'Z') ? SHIFTMASK : 0);
  }
  KUIInputDriver::key(field, KEY_Return, "\r");
}

std::string letters(size_t length, char first = 'a') {
  std::string text;
  for (size_t i = 0; i < length; ++i) text += (i % 9 == 8) ? ' ' : static_cast<char>(first + i % 26);
  return text;
}

TEST(InputDriver, TypingGivesTheFieldWhatItsKeysWouldShortOrLong) {
  struct Case {
    const char* name;
    std::string before;  // the field's text before typing
    std::string text;
  } cases[] = {
      {"short", "", "Model 2"},
      {"short over text", "old text", "Two Words"},
      {"long", "", letters(600)},
      {"long with breaks and control characters",
       "", letters(300) + "\n" + letters(200, 'A') + "\t\x01 caf\xC3\xA9 \x7F" + letters(300)},
      {"long over long text", letters(900, 'A'), letters(700)},
      {"short over long text", letters(900), "short"},
      {"empty over long text", letters(400), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Typing driven, keyed;
    driven.field->setText(c.before.c_str());
    keyed.field->setText(c.before.c_str());
    driven.listen();
    KUIInputDriver::typeText(driven.field, c.text);
    keyed.listen();
    typeByKeys(keyed.field, c.text);
    EXPECT_EQ(driven.field->getText(), keyed.field->getText());
    EXPECT_EQ(driven.target.heard, keyed.target.heard);
    EXPECT_EQ(driven.target.lastChanged, keyed.target.lastChanged);
    EXPECT_EQ(driven.recorded, keyed.recorded);
    EXPECT_FALSE(driven.target.heard.empty()) << "Enter sends the field's command";
  }
}

// Another program on the display that owns the X selection, taken at the server's time, after
// every event this program has had: a field of this one asking for the selection with its last
// event's time does not get it.
class OtherProgramsSelection {
public:
  OtherProgramsSelection() : display_(XOpenDisplay(DisplayString((Display*)zorTestApp().getDisplay()))) {
    if (!display_) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XA_PRIMARY, window_, CurrentTime);
    XSync(display_, False);
  }
  ~OtherProgramsSelection() {
    if (!display_) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  bool held() const { return display_ && XGetSelectionOwner(display_, XA_PRIMARY) == window_; }

private:
  Display* display_;
  Window window_ = 0;
};

TEST(InputDriver, ALongTextCostsInProportionToItsLength) {
  // Each key hands the target the field's whole text: typed key by key, a text of n
  // characters hands over n * n / 2 bytes. The cost must not hang on the X selection, which
  // every program on the display shares (the tests of other programs among them).
  for (bool selectionTaken : {false, true}) {
    for (size_t length : {4000u, 16000u}) {
      SCOPED_TRACE(length);
      SCOPED_TRACE(selectionTaken ? "another program holds the X selection" : "the X selection free");
      Typing typing;
      std::unique_ptr<OtherProgramsSelection> other;
      if (selectionTaken) {
        other = std::make_unique<OtherProgramsSelection>();
        ASSERT_TRUE(other->held());
      }
      typing.field->setText(letters(length).c_str());
      const std::string text = letters(length, 'A');
      KUIInputDriver::typeText(typing.field, text);
      EXPECT_EQ(typing.field->getText().text(), text);
      EXPECT_LE(typing.target.changedBytes, 4 * length);
      if (other) {
        EXPECT_TRUE(other->held()) << "typing took the X selection from the other program";
      }
    }
  }
}

}  // namespace
