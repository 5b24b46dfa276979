#ifndef KUIINPUTDRIVER_H
#define KUIINPUTDRIVER_H

#include <fx.h>

#include <string>

// Works widgets the way the mouse and the keyboard do: it sends each widget the FOX messages
// a click or a keystroke would bring it (the pointer's enter, button press and release at a
// point of the widget, key press and release) through the widget's own handlers, bracketed for
// KUIActionRecorder like real input, so a session recorder hears played actions as it hears a
// person's. The X pointer and the X selection are left alone: programs sharing a display do
// not fight over them.
class KUIInputDriver {
public:
  // A click with the left button at the centre of widget.
  // Both false when the widget is missing or not created.
  static bool click(FXWindow* widget);
  static bool clickAt(FXWindow* widget, FXint x, FXint y);
  // Scrolls the item into view and clicks it; false when it cannot be reached.
  static bool clickItem(FXList* list, FXint index);
  // One key: keysym (fxkeys.h), the text it types and the modifier state.
  static void key(FXWindow* widget, FXuint keysym, const char* text, FXuint state = 0);
  // Clicks into the field, empties it with End and Backspace, types text key by key and presses
  // Enter. A text of more than 256 bytes goes in as the field's keys would put it, at a cost
  // in proportion to its length: a long text in the field emptied by the field's delete-all
  // command (ID_DELETE_ALL), never through the X selection, which other programs on the display
  // may hold; the printable runs of the new text inserted whole (ID_INSERT_STRING), its line
  // breaks and other control characters still as keys.
  static void typeText(FXTextField* field, const std::string& text);
  // The command a menu entry sends when it is chosen (its accelerator message).
  static void chooseMenuEntry(FXMenuCommand* entry);

  // The toolkit's data widgets, by widget or by alias path (false when the alias names no live,
  // created, enabled widget of a fitting kind, or the index is outside the items).
  // Types text into a KUITextField, an editable KUIComboBox or an FXTextField, as typeText does.
  static bool typeInto(FXWindow* widget, const std::string& text);
  static bool typeInto(const std::string& alias, const std::string& text);
  // Clicks a check button (an FXCheckButton, or the check button of a KUITextField) until it
  // shows on; does nothing when it does already.
  static bool tick(FXWindow* widget, bool on);
  static bool tick(const std::string& alias, bool on);
  // Chooses item index of a KUIComboBox (or FXComboBox) the way a click in its list does.
  static bool chooseItem(FXWindow* combo, FXint index);
  static bool chooseItem(const std::string& alias, FXint index);
  // Clicks a radio button.
  static bool pressRadio(FXWindow* button);
  static bool pressRadio(const std::string& alias);
  // Clicks the button of the most recent shown message dialog with this text ("Yes", "No",
  // "OK"), or any button by its alias path ("edtG_Dialog/Continue").
  static bool answerMessage(const std::string& buttonText);
  static bool press(const std::string& alias);
};

#endif
