#ifndef ZORG_SCRIPTRECORDER_H
#define ZORG_SCRIPTRECORDER_H

#include "zorC_LineFile.h"

#include "automation/KUIActionRecorder.h"

#include <string>
#include <vector>

// Writes what the person does as a script that --play replays: it listens to
// KUIActionRecorder and turns each action on a widget with an alias path into a script line
// (the display panel's into display, orphan-mesh and shape, a message dialog's buttons into
// answer; successive typing into one field into one type line), and takes the pictures a
// played script snaps as snap lines. An action on a widget without an alias path becomes a
// comment saying so; the kernel actions a played script asks for, which no widget sees, are
// told it as well. The first line is a comment naming the zorhost version.
//
// Each line is appended to the file as it is made, whole, in one write, so the file is a
// complete recording of what was done whenever the program stops, and recording costs in
// proportion to what is recorded. The type line of a field still being typed into is
// rewritten in place (the file is cut back to its start first); where the file cannot be cut
// (a pipe), that line waits until something else is done. A line that cannot be written
// is cut off again, so the file keeps its whole lines, and the recorder is no longer ok.
class zorG_ScriptRecorder {
public:
  explicit zorG_ScriptRecorder(const std::string& path);
  ~zorG_ScriptRecorder();
  zorG_ScriptRecorder(const zorG_ScriptRecorder&) = delete;
  zorG_ScriptRecorder& operator=(const zorG_ScriptRecorder&) = delete;

  // The first line of every recording.
  static std::string header();
  // The script line for an action on the widget with that alias path ("" when it has none).
  static std::string lineFor(const std::string& path, KUIActionRecorder::Action what, const std::string& value,
                             const std::string& widgetClass);

  void record(const std::string& path, KUIActionRecorder::Action what, const std::string& value,
              const std::string& widgetClass);
  // A played script wrote the picture name (of the 3D view alone when view).
  void snapped(const std::string& name, bool view = false);
  // A played script asked the kernel for what (a kernel line).
  void askedKernel(const std::string& what);
  const std::vector<std::string>& lines() const { return script; }
  // False once the file could not be opened or a line could not be written; reason() says why
  // (the system's words, "No space left on device").
  bool ok() const { return file.ok(); }
  const std::string& reason() const { return file.reason(); }

private:
  // Adds a line, or puts text in place of the last one; mayChange: a type line more typing
  // may change.
  void add(const std::string& text, bool replacesLast, bool mayChange);
  void writeLine(const std::string& text);

  zorC_LineFile file;
  bool lastPending = false;  // the last line is not written yet (it may still change)
  std::vector<std::string> script;
  std::string typingPath;  // the field the last line typed into, while nothing else happened
};

#endif
