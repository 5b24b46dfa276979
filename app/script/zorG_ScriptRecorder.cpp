/*
 * Turns widget actions into script text and passes that text on to a line file. An observer set in
 * the constructor calls record, which has lineFor pick the wording and add store it; snapped and
 * askedKernel build their own lines and go through add too. Two pieces of state tie the calls
 * together: typingPath decides whether new typing replaces the last line, and lastPending marks a
 * last line held in script but not yet in the file.
 */
#include "zorG_ScriptRecorder.h"
#include "zorC_ScriptError.h"
#include "zorC_ScriptLine.h"
#include "zorC_Words.h"
#include "zorG_DisplayPanel.h"
#include "zorG_ElementShapeChoice.h"
#include "zorG_HostWindow.h"
#include "zorG_MeshView3D.h"
#include "zorG_OffsetPanel.h"

#include "toolkit/KUIAliasMap.h"

#include <cstdlib>

namespace {
const std::string MESSAGE_PREFIX = "KUIMessageDialog/";

std::string hostPath(const char* name) { return std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + name; }

// Going through toText leaves the spelling and quoting of words to zorC_ScriptLine, whose parse
// the 3D view case below also uses.
std::string line(zorC_ScriptLine::Verb verb, std::vector<std::string> args) {
  return zorC_ScriptLine(verb, std::move(args)).toText();
}

bool isDisplayType(const std::string& name) {
  for (const std::string& t : zorG_DisplayPanel::displayTypes())
    if (t == name) return true;
  return false;
}
}

zorG_ScriptRecorder::zorG_ScriptRecorder(const std::string& path) {
  file.open(path);
  add(header(), false, false);
  // The header is added first so that no action can come before it. The observer holds this, so it
  // must be taken off before the recorder goes away.
  KUIActionRecorder::setObserver([this](FXWindow* widget, KUIActionRecorder::Action what, const FXString& value) {
    record(KUIAliasMap::instance()->pathOf(widget), what, value.text(), widget->getClassName());
  });
}

zorG_ScriptRecorder::~zorG_ScriptRecorder() {
  KUIActionRecorder::setObserver(nullptr);
  // With the observer gone nothing can change the held type line any more, so it is written now or
  // it would be lost.
  if (lastPending) writeLine(script.back());
}

std::string zorG_ScriptRecorder::header() {
  return std::string("# Recorded by zorhost ") + ZORHOST_VERSION + "; replay it with: zorhost --play FILE";
}

// Special cases come before the general line of each action; a case whose value does not fit falls
// through to the plain activate or choose line.
std::string zorG_ScriptRecorder::lineFor(const std::string& path, KUIActionRecorder::Action what,
                                         const std::string& value, const std::string& widgetClass) {
  if (path.empty())
    return std::string("# not recorded: ") + KUIActionRecorder::actionName(what) + " on a " + widgetClass +
           " without an alias name";
  const std::string host = std::string(zorG_HostWindow::ALIAS_PREFIX) + "/";
  switch (what) {
    case KUIActionRecorder::ACTIVATE:
      // The window tells which file File > Open... and Save took.
      if (path == hostPath(zorG_HostWindow::OPEN_ALIAS) && !value.empty()) return line(zorC_ScriptLine::OPEN, {value});
      if (path == hostPath(zorG_HostWindow::UNDO_ALIAS)) return line(zorC_ScriptLine::UNDO, {});
      if (path == hostPath(zorG_HostWindow::REDO_ALIAS)) return line(zorC_ScriptLine::REDO, {});
      if (path == hostPath(zorG_HostWindow::SAVE_ALIAS))
        return value.empty() ? line(zorC_ScriptLine::SAVE, {}) : line(zorC_ScriptLine::SAVE, {value});
      return line(zorC_ScriptLine::ACTIVATE, {path});
    case KUIActionRecorder::PRESS:
      // For example, the path KUIMessageDialog/Yes becomes an answer line with the word Yes.
      if (path.compare(0, MESSAGE_PREFIX.size(), MESSAGE_PREFIX) == 0)
        return line(zorC_ScriptLine::ANSWER, {path.substr(MESSAGE_PREFIX.size())});
      return line(zorC_ScriptLine::PRESS, {path});
    case KUIActionRecorder::CHOOSE:
      // The 3D view tells its picks and views as the lines that replay them.
      if (path == hostPath(zorG_MeshView3D::ALIAS)) {
        // The value must parse as a pick or a view. Both a false return and a throw from parse end
        // in the comment line, where shown escapes control bytes so that the comment stays on one
        // line.
        zorC_ScriptLine said;
        try {
          if (zorC_ScriptLine::parse(value, said) &&
              (said.verb() == zorC_ScriptLine::PICK || said.verb() == zorC_ScriptLine::VIEW))
            return said.toText();
        } catch (const zorC_ScriptError&) {
        }
        return "# not recorded: " + zorC_Words::shown(value) + " in the 3D view";
      }
      // A display line carries the type's name alone, so a choice that has a value is kept as a
      // choose line instead.
      if (path.compare(0, host.size(), host) == 0 && value.empty() && isDisplayType(path.substr(host.size())))
        return line(zorC_ScriptLine::DISPLAY, {path.substr(host.size())});
      if (path == hostPath(zorG_OffsetPanel::FACES_ALIAS)) {
        std::vector<std::string> words;
        if (zorG_OffsetPanel::wordsOfItem(value, words)) return line(zorC_ScriptLine::FACES, words);
      }
      // atoi reads the leading digits, so "4 abc" gives shape 4; text without a leading number
      // gives 0 and falls through to choose.
      if (path == hostPath(zorG_ElementShapeChoice::ALIAS) && std::atoi(value.c_str()) > 0)
        return line(zorC_ScriptLine::SHAPE, {std::to_string(std::atoi(value.c_str()))});
      if (value.empty()) return line(zorC_ScriptLine::CHOOSE, {path});
      return line(zorC_ScriptLine::CHOOSE, {path, value});
    case KUIActionRecorder::TOGGLE:
      if (path == hostPath(zorG_DisplayPanel::ORPHAN_MESH_ALIAS)) return line(zorC_ScriptLine::ORPHAN_MESH, {value});
      if (path == hostPath(zorG_OffsetPanel::NO_DIRECTION_ALIAS)) return line(zorC_ScriptLine::NO_DIRECTION, {value});
      if (path == hostPath(zorG_OffsetPanel::SHARP_EDGES_ALIAS)) return line(zorC_ScriptLine::SHARP_EDGES, {value});
      if (path == hostPath(zorG_OffsetPanel::PICK_FACES_ALIAS)) return line(zorC_ScriptLine::FACES, {"pick", value});
      return line(zorC_ScriptLine::TOGGLE, {path, value});
    case KUIActionRecorder::TYPE:
      return line(zorC_ScriptLine::TYPE, {path, value});
  }
  return std::string();
}

void zorG_ScriptRecorder::record(const std::string& path, KUIActionRecorder::Action what, const std::string& value,
                                 const std::string& widgetClass) {
  std::string text = lineFor(path, what, value, widgetClass);
  // An action without a path never counts as typing, since an empty typingPath means that no field
  // is being typed into.
  bool typing = what == KUIActionRecorder::TYPE && !path.empty();
  add(text, typing && typingPath == path, typing);  // the same field still: the line holds the whole text
  typingPath = typing ? path : std::string();
}

void zorG_ScriptRecorder::snapped(const std::string& name, bool view) {
  std::vector<std::string> words{name};
  if (view) words.push_back("view");
  add(zorC_ScriptLine(zorC_ScriptLine::SNAP, words).toText(), false, false);
  // Typing after this must start a new line; with typingPath kept, it would replace the snap line.
  typingPath.clear();
}

void zorG_ScriptRecorder::askedKernel(const std::string& what) {
  add(zorC_ScriptLine(zorC_ScriptLine::KERNEL, {what}).toText(), false, false);
  typingPath.clear();
}

void zorG_ScriptRecorder::add(const std::string& text, bool replacesLast, bool mayChange) {
  if (replacesLast && !script.empty()) {
    script.back() = text;
    // The old text never reached the file, so changing script is enough and the line goes on
    // waiting.
    if (lastPending) return;
    // Cut back to the start of the line; were the program stopped now, the file would end
    // with the line before, whole.
    if (!file.takeBackLast()) return;
  } else {
    if (lastPending) writeLine(script.back());
    script.push_back(text);
  }
  // In a file that cannot be cut, typing "a" then "ab" writes nothing at first; the next other
  // action writes the "ab" line, then its own.
  lastPending = !file.cuttable() && mayChange;
  if (!lastPending) writeLine(text);
}

void zorG_ScriptRecorder::writeLine(const std::string& text) {
  lastPending = false;
  file.write(text);
}
