#include "automation/KUIInputDriver.h"

#include "automation/KUIActionRecorder.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIComboBox.h"
#include "toolkit/KUITextField.h"

#include <fxkeys.h>

namespace {
FXuint now() { return (FXuint)(FXThread::time() / 1000000); }

FXEvent buttonEvent(FXWindow* widget, FXuint type, FXint x, FXint y) {
  FXEvent ev{};  // every field zero: moved, synthetic, rect
  ev.type = type;
  ev.time = now();
  ev.win_x = ev.last_x = ev.click_x = x;
  ev.win_y = ev.last_y = ev.click_y = y;
  FXint rx = 0, ry = 0;
  if (widget->getParent()) widget->translateCoordinatesTo(rx, ry, widget->getRoot(), x, y);
  ev.root_x = ev.rootclick_x = rx;
  ev.root_y = ev.rootclick_y = ry;
  ev.code = LEFTBUTTON;
  ev.click_button = LEFTBUTTON;
  ev.click_count = 1;
  ev.click_time = ev.time;
  ev.state = type == SEL_LEFTBUTTONRELEASE ? LEFTBUTTONMASK : 0;
  return ev;
}
}

bool KUIInputDriver::click(FXWindow* widget) {
  return widget && clickAt(widget, widget->getWidth() / 2, widget->getHeight() / 2);
}

bool KUIInputDriver::clickAt(FXWindow* widget, FXint x, FXint y) {
  if (!widget || !widget->id()) return false;
  // The pointer arrives first: menu entries, for one, act only on a release after an enter.
  FXEvent enter = buttonEvent(widget, SEL_ENTER, x, y);
  enter.state = 0;
  widget->handle(widget, FXSEL(SEL_ENTER, 0), &enter);
  FXEvent press = buttonEvent(widget, SEL_LEFTBUTTONPRESS, x, y);
  KUIActionRecorder::pressBegins(widget);
  widget->handle(widget, FXSEL(SEL_LEFTBUTTONPRESS, 0), &press);
  FXEvent release = buttonEvent(widget, SEL_LEFTBUTTONRELEASE, x, y);
  widget->handle(widget, FXSEL(SEL_LEFTBUTTONRELEASE, 0), &release);
  KUIActionRecorder::releaseEnds();
  return true;
}

bool KUIInputDriver::clickItem(FXList* list, FXint index) {
  if (!list || index < 0 || index >= list->getNumItems()) return false;
  list->makeItemVisible(index);
  list->layout();
  FXint x = 4;
  for (FXint y = 0; y < list->getViewportHeight(); ++y) {
    if (list->getItemAt(x, y) != index) continue;
    // The middle of the item's row.
    FXint bottom = y;
    while (bottom + 1 < list->getViewportHeight() && list->getItemAt(x, bottom + 1) == index) ++bottom;
    return clickAt(list, x, (y + bottom) / 2);
  }
  return false;
}

void KUIInputDriver::key(FXWindow* widget, FXuint keysym, const char* text, FXuint state) {
  FXEvent ev{};  // every field zero: moved, synthetic, rect
  ev.type = SEL_KEYPRESS;
  ev.time = now();
  ev.code = keysym;
  ev.state = state;
  ev.text = text ? text : "";
  KUIActionRecorder::pressBegins(widget);
  widget->handle(widget, FXSEL(SEL_KEYPRESS, 0), &ev);
  ev.type = SEL_KEYRELEASE;
  widget->handle(widget, FXSEL(SEL_KEYRELEASE, 0), &ev);
  KUIActionRecorder::releaseEnds();
}

void KUIInputDriver::typeText(FXTextField* field, const std::string& text) {
  // Every key costs the field work in proportion to its whole text, so a long text goes in
  // through the field's own messages for a selection and an inserted string: the same ones
  // its keys send, with the same changes to its text and the same notifications.
  const size_t LONG_TEXT = 256;
  click(field);
  // A short text is emptied key by key. A long one goes at once through the field's own
  // delete-all command, which leaves it as its Backspaces would and tells the target the same
  // empty text. Not through a selection and a Backspace: the field deletes a selection only
  // while it owns the display's X selection, which every program on the display shares, and
  // another one can hold it under a later time stamp or take it at any moment; the Backspaces
  // one by one would then cost the square of the length.
  key(field, KEY_End, "");
  if (static_cast<size_t>(field->getText().length()) > LONG_TEXT) {
    KUIActionRecorder::pressBegins(field);
    field->handle(field, FXSEL(SEL_COMMAND, FXTextField::ID_DELETE_ALL), nullptr);
    KUIActionRecorder::releaseEnds();
  }
  for (FXint n = field->getText().length(); n > 0 && !field->getText().empty(); --n) key(field, KEY_BackSpace, "");
  const bool byKeys = text.size() <= LONG_TEXT;
  std::string run;  // printable characters not yet inserted
  auto insertRun = [field, &run]() {
    if (run.empty()) return;
    KUIActionRecorder::pressBegins(field);
    field->handle(field, FXSEL(SEL_COMMAND, field->isOverstrike() ? FXTextField::ID_OVERST_STRING
                                                                  : FXTextField::ID_INSERT_STRING),
                  const_cast<char*>(run.c_str()));
    KUIActionRecorder::releaseEnds();
    run.clear();
  };
  for (char c : text) {
    const bool control = static_cast<unsigned char>(c) < 0x20;
    if (!byKeys && !control) {
      run += c;
      continue;
    }
    insertRun();
    char typed[2] = {c, 0};
    if (c == '\n')
      key(field, KEY_Return, "\r");
    else if (c == '\t')
      key(field, KEY_Tab, "\t");
    else
      key(field, (FXuchar)c, typed, (c >= 'A' && c <= 'Z') ? SHIFTMASK : 0);
  }
  insertRun();
  key(field, KEY_Return, "\r");
}

void KUIInputDriver::chooseMenuEntry(FXMenuCommand* entry) {
  entry->handle(entry, FXSEL(SEL_COMMAND, FXWindow::ID_ACCEL), nullptr);
}

// The toolkit's data widgets.

namespace {
FXWindow* aliased(const std::string& alias) { return KUIAliasMap::instance()->resolve(alias); }

bool usable(FXWindow* w) { return w && w->id() && w->isEnabled(); }
}

bool KUIInputDriver::typeInto(FXWindow* widget, const std::string& text) {
  FXTextField* entry = nullptr;
  if (KUITextField* field = dynamic_cast<KUITextField*>(widget)) {
    entry = field->getTextField();
  } else if (KUIComboBox* combo = dynamic_cast<KUIComboBox*>(widget)) {
    if (!combo->isEditable()) return false;
    entry = dynamic_cast<FXTextField*>(combo->getComboBox()->getFirst());
  } else if (FXComboBox* fox = dynamic_cast<FXComboBox*>(widget)) {
    if (!fox->isEditable()) return false;
    entry = dynamic_cast<FXTextField*>(fox->getFirst());
  } else {
    entry = dynamic_cast<FXTextField*>(widget);
  }
  if (!usable(entry)) return false;
  typeText(entry, text);
  return true;
}

bool KUIInputDriver::typeInto(const std::string& alias, const std::string& text) {
  return typeInto(aliased(alias), text);
}

bool KUIInputDriver::tick(FXWindow* widget, bool on) {
  FXCheckButton* button = dynamic_cast<FXCheckButton*>(widget);
  if (KUITextField* field = dynamic_cast<KUITextField*>(widget)) button = field->getCheckButton();
  if (!usable(button)) return false;
  if ((button->getCheck() == TRUE) == on) return true;
  click(button);
  return (button->getCheck() == TRUE) == on;
}

bool KUIInputDriver::tick(const std::string& alias, bool on) { return tick(aliased(alias), on); }

bool KUIInputDriver::chooseItem(FXWindow* widget, FXint index) {
  FXComboBox* combo = dynamic_cast<FXComboBox*>(widget);
  if (KUIComboBox* kui = dynamic_cast<KUIComboBox*>(widget)) combo = kui->getComboBox();
  if (!usable(combo) || index < 0 || index >= combo->getNumItems()) return false;
  // The drop-down list (in the menu button's pane) makes the item current and tells its combo
  // box, as a click in it does.
  FXMenuButton* opener = nullptr;
  for (FXWindow* w = combo->getFirst(); w && !opener; w = w->getNext()) opener = dynamic_cast<FXMenuButton*>(w);
  FXList* list = opener && opener->getMenu() ? dynamic_cast<FXList*>(opener->getMenu()->getFirst()) : nullptr;
  if (!list) return false;
  KUIActionRecorder::pressBegins(list);
  list->setCurrentItem(index, FALSE);
  combo->handle(list, FXSEL(SEL_CLICKED, FXComboBox::ID_LIST), (void*)(FXival)index);
  combo->handle(list, FXSEL(SEL_COMMAND, FXComboBox::ID_LIST), (void*)(FXival)index);
  KUIActionRecorder::releaseEnds();
  return combo->getCurrentItem() == index;
}

bool KUIInputDriver::chooseItem(const std::string& alias, FXint index) { return chooseItem(aliased(alias), index); }

bool KUIInputDriver::pressRadio(FXWindow* widget) {
  FXRadioButton* button = dynamic_cast<FXRadioButton*>(widget);
  if (!usable(button)) return false;
  click(button);
  return button->getCheck() == TRUE;
}

bool KUIInputDriver::pressRadio(const std::string& alias) { return pressRadio(aliased(alias)); }

bool KUIInputDriver::answerMessage(const std::string& buttonText) {
  FXButton* button = dynamic_cast<FXButton*>(aliased("KUIMessageDialog/" + buttonText));
  if (!usable(button) || !button->getShell()->shown()) return false;
  return click(button);
}

bool KUIInputDriver::press(const std::string& alias) {
  FXWindow* w = aliased(alias);
  if (!usable(w)) return false;
  return click(w);
}
