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

TEST(InputDriver, ALongTextCostsInProportionToItsLength) {
  // Each key hands the target the field's whole text: typed key by key, a text of n
  // characters hands over n * n / 2 bytes.
  for (size_t length : {4000u, 16000u}) {
    SCOPED_TRACE(length);
    Typing typing;
    typing.field->setText(letters(length).c_str());
    const std::string text = letters(length, 'A');
    KUIInputDriver::typeText(typing.field, text);
    EXPECT_EQ(typing.field->getText().text(), text);
    EXPECT_LE(typing.target.changedBytes, 4 * length);
  }
}

}  // namespace
