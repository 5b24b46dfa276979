#ifndef ZORG_WIDGETDRIVER_H
#define ZORG_WIDGETDRIVER_H

#include <fx.h>

#include <string>

// Works widgets the way the mouse and the keyboard do: it sends each widget the FOX messages
// a click or a keystroke would bring it (button press and release at a point of the widget,
// key press and release), bracketed for KUIActionRecorder like real input, so a session
// recorder hears the played actions as it hears a person's.
class zorG_WidgetDriver {
public:
  // A click with the left button at the centre of widget.
  static void click(FXWindow* widget);
  static void clickAt(FXWindow* widget, FXint x, FXint y);
  // Scrolls the item into view and clicks it; false when it cannot be reached.
  static bool clickItem(FXList* list, FXint index);
  // One key: keysym (fxkeys.h), the text it types and the modifier state.
  static void key(FXWindow* widget, FXuint keysym, const char* text, FXuint state = 0);
  // Clicks into the field, selects all, deletes it, types text key by key and presses Enter.
  static void typeText(FXTextField* field, const std::string& text);
  // The command a menu entry sends when it is chosen (its accelerator message).
  static void chooseMenuEntry(FXMenuCommand* entry);
};

#endif
