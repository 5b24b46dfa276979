#ifndef ZORC_SCRIPTLINE_H
#define ZORC_SCRIPTLINE_H

#include <string>
#include <vector>

// One action of a zorhost script, and its text.
//
// A line is an action word followed by its arguments, separated by blanks. An argument with
// blanks, quotes or backslashes, or an empty one, is written in double quotes, inside which
// \" \\ \n and \t stand for a quote, a backslash, a newline and a tab. Blank lines and lines
// whose first non-blank character is # say nothing.
//
//   activate PATH            the menu entry or tool button with that alias path
//   choose PATH [ITEM]       a radio button, or the item of a list shown as ITEM
//   type PATH TEXT           the text of a text field (up to 64 KiB), typed, then Enter
//   toggle PATH [on|off]     a check button: click it (only when it is not already so)
//   press PATH               a push button, such as a dialog's OK
//   answer BUTTON            a button of the message dialog on top: OK, Yes, No
//   display TYPE             what the current viewport displays: Part, Assembly, Sketch,
//                            Results, Plot or None
//   orphan-mesh on|off       whether the current part is an orphan mesh
//   shape N                  the element shape (its tip number) for creating elements
//   snap NAME.png            a picture of the dialog on top, or of the main window
//   select nodes N...        the nodes to edit, by label, in the node panel
//   select part NAME         the part whose mesh the node panel shows and edits
//   select csys NAME         the coordinate system in use (Global, or a datum system's name)
//   move node N X Y [Z]      moves node N to global coordinates, outside any dialog
//   no-direction on|off      whether the offset selection offers no choice of direction
//   sharp-edges on|off       whether the offset selection has sharp edges
//   pick X Y [X2 Y2] [add|remove]
//                            picks in the 3D view at screen points (pixels from its top
//                            left): the node nearest the point, or the nodes in the
//                            rectangle of the two corners; in place of the chosen nodes, or
//                            added to them, or taken from them
//   pick node N...           picks the nodes with these labels in turn, each as a click on it
//   pick face F...           picks these faces to offset (ELEMENT for a shell, ELEMENT:FACE for
//                            a face of a solid), in place of those picked before
//   view iso|top|bottom|front|back|left|right|fit
//                            the 3D view from a standard direction, fitted; or fitted
//   view rotate AZ EL [ROLL] the 3D view from azimuth AZ and elevation EL (degrees), turned
//                            by ROLL about the line of sight
//   view zoom F              the 3D view F times as close as a fit
//   view center X Y Z        the 3D view centred on that point of the model
//   undo, redo               Edit > Undo, Edit > Redo
//   open FILE                opens a mesh file (File > Open...); a FILE without a folder is
//                            beside the script
//   save [FILE]              saves the model shown, to FILE (File > Save As...; without a
//                            folder, into the pictures' folder) or to the file last opened or
//                            saved (File > Save)
//   kernel WHAT              the sample kernel does on request what real kernels do:
//                            refuse-reply (the next reply's send fails), activate-again (the
//                            running procedure hands its form its data anew and activates it,
//                            its dialog up or not), data-during-reply (while it takes the next
//                            reply, the procedure hands the form its data anew)
//   faces part|picked        the faces to offset, in the offset panel: the whole part, or the
//                            faces picked in the 3D view
//   faces set|surface NAME   the faces of that element set or surface of the part
//   faces pick on|off        whether clicks and rectangles in the 3D view pick faces to offset
class zorC_ScriptLine {
public:
  enum Verb { ACTIVATE, CHOOSE, TYPE, TOGGLE, PRESS, ANSWER, DISPLAY, ORPHAN_MESH, SHAPE, SNAP, NO_DIRECTION, SHARP_EDGES,
              SELECT, MOVE, OPEN, SAVE, PICK, UNDO, REDO, VIEW, KERNEL, FACES };

  // What the kernel action takes.
  static const char* const KERNEL_REFUSE_REPLY;
  static const char* const KERNEL_ACTIVATE_AGAIN;
  static const char* const KERNEL_DATA_DURING_REPLY;

  zorC_ScriptLine() = default;
  zorC_ScriptLine(Verb verb, std::vector<std::string> args);

  // Reads a line into out; false for a line that says nothing. Throws zorC_ScriptError with
  // the reason for a malformed line.
  static bool parse(const std::string& text, zorC_ScriptLine& out);
  // The line as it is written (parse gives it back).
  std::string toText() const;

  // Splits a line into words, quotes removed; throws zorC_ScriptError for a bad quote.
  static std::vector<std::string> split(const std::string& text);
  // The longest text "type" takes, and "select" and "move" type: a FOX text field with much
  // more cannot be drawn (X refuses the request).
  static constexpr size_t TYPE_LIMIT = 65536;
  // The longest file name "open" and "save" take: the system opens none longer (PATH_MAX).
  static constexpr size_t PATH_LIMIT = 4096;

  static const char* verbName(Verb verb);
  // The action words, and how each is written ("choose PATH [ITEM]"), in the order above.
  static std::vector<std::string> verbNames();
  static std::vector<std::string> usages();

  Verb verb() const { return action; }
  const std::vector<std::string>& args() const { return words; }
  const std::string& arg(size_t i) const { return words.at(i); }
  size_t argCount() const { return words.size(); }

  friend bool operator==(const zorC_ScriptLine& a, const zorC_ScriptLine& b) {
    return a.action == b.action && a.words == b.words;
  }

private:
  static void check(Verb verb, const std::vector<std::string>& args);

  Verb action = ACTIVATE;
  std::vector<std::string> words;
};

#endif
