#ifndef ZORG_SCRIPTRECORDER_H
#define ZORG_SCRIPTRECORDER_H

#include "automation/KUIActionRecorder.h"

#include <string>
#include <vector>

// Writes what the person does as a script that --play replays: it listens to
// KUIActionRecorder and turns each action on a widget with an alias path into a script line
// (the display panel's into display, orphan-mesh and shape, a message dialog's buttons into
// answer; successive typing into one field into one type line). An action on a widget
// without an alias path becomes a comment saying so. The file is rewritten after every
// action, so it is complete whenever the program stops.
class zorG_ScriptRecorder {
public:
  explicit zorG_ScriptRecorder(const std::string& path);
  ~zorG_ScriptRecorder();

  // The script line for an action on the widget with that alias path ("" when it has none).
  static std::string lineFor(const std::string& path, KUIActionRecorder::Action what, const std::string& value,
                             const std::string& widgetClass);

  void record(const std::string& path, KUIActionRecorder::Action what, const std::string& value,
              const std::string& widgetClass);
  const std::vector<std::string>& lines() const { return script; }
  // False when the file cannot be written.
  bool ok() const { return writable; }

private:
  void write();

  std::string file;
  std::vector<std::string> script;
  std::string typingPath;  // the field the last line typed into, while nothing else happened
  bool writable = true;
};

#endif
