/*
 * Carries out a parsed script on the live application, one action at a time, largely by clicking
 * and typing into its widgets. play hands each step to perform, which turns it into an alias path
 * for a widget, or a call on the main window, the 3D view or the kernel. Paths go through find or
 * findAs, which refuse a widget that is absent, hidden or of the wrong kind. After an action,
 * settle works off what it set going and updates shownOrder, from which snap takes the window to
 * picture. Failures are thrown as zorC_ScriptError, and play adds the file and line.
 */
#include "zorG_ScriptPlayer.h"
#include "zorC_ScriptError.h"
#include "zorC_Words.h"
#include "zorG_DisplayPanel.h"
#include "zorG_ElementShapeChoice.h"
#include "zorG_HostWindow.h"
#include "zorG_MeshView3D.h"
#include "zorG_NodePanel.h"
#include "zorG_OffsetPanel.h"
#include "zorG_Snapshot.h"
#include "zorK_Kernel.h"
#include "zorK_MeshDocument.h"
#include "zorK_OffsetFaces.h"
#include "automation/KUIInputDriver.h"

#include "toolkit/KUIAliasMap.h"
#include "query/qryG_Proxy.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIComboBox.h"
#include "toolkit/KUITextField.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUITextField.h"

#include <cstdlib>
#include <exception>
#include <set>

namespace {
// The prefix of the message dialog's buttons: answer looks for Yes under "KUIMessageDialog/Yes".
const char* const MESSAGE_PREFIX = "KUIMessageDialog";

std::string inQuotes(const std::string& text) { return zorC_Words::shown(text, true); }

// The first matching kind wins. The class name is added so that a widget of none of these kinds
// can still be told apart. w must not be null.
std::string describe(FXWindow* w) {
  const char* kind = "a widget";
  if (dynamic_cast<FXMenuCommand*>(w))
    kind = "a menu entry";
  else if (dynamic_cast<FXButton*>(w))
    kind = "a push button";
  else if (dynamic_cast<FXRadioButton*>(w))
    kind = "a radio button";
  else if (dynamic_cast<FXCheckButton*>(w))
    kind = "a check button";
  else if (dynamic_cast<FXList*>(w))
    kind = "a list";
  else if (dynamic_cast<FXTextField*>(w))
    kind = "a text field";
  else if (dynamic_cast<FXTopWindow*>(w))
    kind = "a window";
  return std::string(kind) + " (" + w->getClassName() + ")";
}

// The live path path most likely stands for, for a message.
std::string didYouMean(const std::string& path) {
  // With nothing close enough the result is empty, so a caller can append it without a test.
  const std::string near = zorC_Words::closest(path, KUIAliasMap::instance()->paths());
  return near.empty() ? std::string() : "; did you mean " + inQuotes(near) + "?";
}

// The names that live widgets have under the prefix of path, for a message.
std::string namesNear(const std::string& path) {
  // The prefix keeps its slash: "Edit/OK" gives "Edit/", which lists "Edit/Cancel" as "Cancel" but
  // passes over "Editor/OK".
  size_t slash = path.rfind('/');
  std::string prefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string names;
  for (const std::string& p : KUIAliasMap::instance()->paths()) {
    // A path without a slash is compared with the other names without one; a path with a prefix,
    // with the names that begin with it.
    if (prefix.empty() ? p.find('/') != std::string::npos : p.compare(0, prefix.size(), prefix) != 0) continue;
    names += (names.empty() ? "" : ", ") + inQuotes(p.substr(prefix.size()));
  }
  // No names under a prefix is reported as its window not being up, which tells a missing dialog
  // from a misspelt widget.
  if (names.empty())
    return prefix.empty() ? std::string() : " (no window with the prefix " + inQuotes(path.substr(0, slash)) + " is up)";
  return " (" + (prefix.empty() ? std::string("names without a prefix") : "under " + inQuotes(path.substr(0, slash))) +
         ": " + names + ")";
}

void requireEnabled(FXWindow* w, const std::string& path) {
  if (!w->isEnabled()) throw zorC_ScriptError(inQuotes(path) + " is disabled");
}

// Looks only at the direct children of root, where FOX keeps its top-level windows. The main
// window is among them when shown, so a caller that wants only the others must take it out.
void collectTopWindows(FXWindow* root, std::set<FXWindow*>& out) {
  for (FXWindow* w = root->getFirst(); w; w = w->getNext())
    if (dynamic_cast<FXTopWindow*>(w) && w->shown()) out.insert(w);
}
}

// An empty folder becomes ".", since file names are built as folder + "/" + name and would
// otherwise land in the root directory.
zorG_ScriptPlayer::zorG_ScriptPlayer(KUIApp& a, zorG_HostWindow& w, const std::string& dir, int delay)
    : app(a), window(w), snapshotDir(dir.empty() ? std::string(".") : dir), delayMs(delay) {}

void zorG_ScriptPlayer::play(const zorC_Script& script) {
  // "/a/run.txt" gives "/a" and "run.txt" gives ".". For "/run.txt" the folder is empty, and
  // adding "/" and a name still gives a path in the root directory.
  size_t slash = script.file().find_last_of('/');
  scriptDir = slash == std::string::npos ? std::string(".") : script.file().substr(0, slash);
  // Windows already up before the first step enter the order first, so a dialog opened by a step
  // counts as newer.
  trackShownWindows();
  for (const zorC_Script::Step& step : script.steps()) {
    try {
      perform(step.action);
    } catch (const zorC_ScriptError& e) {
      // The script's own errors keep their wording and gain the position; other exceptions are
      // wrapped below, so either kind ends the script with file and line.
      throw e.at(script.file(), step.line);
    } catch (const std::exception& e) {
      throw zorC_ScriptError(script.file(), step.line, std::string("the action failed: ") + e.what());
    }
    // A request to quit ends the script quietly, and the steps left are not tried.
    if (window.quitRequested()) return;
  }
}

// Arguments are indexed without checking how many there are, so a step must already have the form
// its verb requires. Each case that breaks out of the switch is settled at the end; an action that
// throws is not.
void zorG_ScriptPlayer::perform(const zorC_ScriptLine& action) {
  const std::vector<std::string>& a = action.args();
  switch (action.verb()) {
    case zorC_ScriptLine::ACTIVATE:
      activate(a[0]);
      break;
    case zorC_ScriptLine::CHOOSE:
      choose(a[0], a.size() > 1 ? &a[1] : nullptr);
      break;
    case zorC_ScriptLine::TYPE:
      type(a[0], a[1]);
      break;
    case zorC_ScriptLine::TOGGLE:
      toggle(a[0], a.size() > 1 ? &a[1] : nullptr);
      break;
    case zorC_ScriptLine::PRESS:
      press(a[0]);
      break;
    case zorC_ScriptLine::ANSWER:
      answer(a[0]);
      break;
    case zorC_ScriptLine::DISPLAY:
      // The display types are radio buttons named by the type itself, so "display Part" chooses
      // the one whose alias ends in "/Part". There is no item, because choose refuses one for a
      // radio button.
      choose(std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + a[0], nullptr);
      break;
    case zorC_ScriptLine::ORPHAN_MESH:
      // The wanted state is passed on, so "on" for a button already checked makes no click.
      toggle(std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + zorG_DisplayPanel::ORPHAN_MESH_ALIAS, &a[0]);
      break;
    case zorC_ScriptLine::NO_DIRECTION:
      toggle(std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + zorG_OffsetPanel::NO_DIRECTION_ALIAS, &a[0]);
      break;
    case zorC_ScriptLine::SHARP_EDGES:
      toggle(std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + zorG_OffsetPanel::SHARP_EDGES_ALIAS, &a[0]);
      break;
    case zorC_ScriptLine::SHAPE: {
      std::string path = std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + zorG_ElementShapeChoice::ALIAS;
      FXList* list = findAs<FXList>(path, "shape", "a list");
      // Tip numbers count from 1 and list items from 0, so "shape 3" takes item 2. Its text then
      // goes through chooseItem, which also checks that the list and the item are enabled.
      int n = std::atoi(a[0].c_str());
      chooseItem(list, path, list->getItemText(n - 1).text());
      break;
    }
    case zorC_ScriptLine::SNAP:
      // A second argument asks for the 3D view's own frame in place of a window.
      snap(a[0], a.size() == 2);
      return;  // a picture changes nothing
    case zorC_ScriptLine::SELECT:
    case zorC_ScriptLine::MOVE:
      nodePanelAction(action);
      break;
    // A file to open is found beside the script, a file saved goes where the pictures go.
    // One that cannot be read or written leaves its message up, to be answered.
    case zorC_ScriptLine::OPEN:
      // A leading slash marks a full path, used as it stands. For the script /a/run.txt, "open
      // m.inp" opens /a/m.inp.
      window.openFile(a[0][0] == '/' ? a[0] : scriptDir + "/" + a[0]);
      break;
    case zorC_ScriptLine::VIEW:
      view(a);
      break;
    case zorC_ScriptLine::PICK: {
      if (a[0] == "face") {
        std::vector<zorK_ModelDatabase::Face> faces;
        for (size_t i = 1; i < a.size(); ++i) {
          zorK_ModelDatabase::Face face{0, 0};
          zorK_OffsetFaces::readFace(a[i], face);
          faces.push_back(face);
        }
        // The faces are gathered first and handed over in one call, because a pick replaces the
        // faces picked before; one call per face would leave only the last.
        if (!window.getMeshView()->pickFaces(faces))
          throw zorC_ScriptError("the 3D view offers no face " + zorK_OffsetFaces::facesText(faces) +
                                 " to pick, or not all of them (it shows " + inQuotes(window.getMeshView()->shownPart()) +
                                 "; a shell is picked by its label, a face of a solid as ELEMENT:FACE)");
        break;
      }
      if (a[0] == "node") {
        for (size_t i = 1; i < a.size(); ++i) {
          // Each node is picked and settled before the next, so the application has handled one
          // pick when the following one comes. If a later label is not drawn, the nodes already
          // picked are not taken back here.
          if (!window.getMeshView()->pickNode(std::atoi(a[i].c_str())))
            throw zorC_ScriptError("the 3D view draws no node " + a[i] + " (it shows " +
                                   inQuotes(window.getMeshView()->shownPart()) + ")");
          settle();
        }
        break;
      }
      // The mode is the last word if that is add or remove; otherwise the points replace the
      // choice.
      zorG_NodePick::Mode mode = a.back() == "add"      ? zorG_NodePick::ADD
                                 : a.back() == "remove" ? zorG_NodePick::REMOVE
                                                        : zorG_NodePick::REPLACE;
      // The mode word is not a coordinate. "pick 10 20 add" has three arguments but two
      // coordinates, so both corners become (10, 20), a single point; "pick 10 20 30 40" has four
      // and spans a rectangle.
      size_t points = a.size() - (mode == zorG_NodePick::REPLACE ? 0 : 1);
      int x1 = std::atoi(a[0].c_str()), y1 = std::atoi(a[1].c_str());
      int x2 = points == 4 ? std::atoi(a[2].c_str()) : x1, y2 = points == 4 ? std::atoi(a[3].c_str()) : y1;
      window.getMeshView()->pickAt(x1, y1, x2, y2, mode);
      break;
    }
    case zorC_ScriptLine::UNDO:
      if (!window.undo()) throw zorC_ScriptError("there is nothing to undo");
      break;
    case zorC_ScriptLine::REDO:
      if (!window.redo()) throw zorC_ScriptError("there is nothing to redo");
      break;
    case zorC_ScriptLine::SAVE:
      // An empty name stands for the file last opened or saved. A full path is kept, and another
      // name goes into the pictures' folder.
      window.saveFile(a.empty() ? std::string() : a[0][0] == '/' ? a[0] : snapshotDir + "/" + a[0]);
      break;
    case zorC_ScriptLine::KERNEL:
      kernelAction(a[0]);
      break;
    case zorC_ScriptLine::FACES:
      facesAction(a);
      break;
  }
  settle();
}

// Never returns null: a path that resolves to nothing throws, with the closest live path and the
// names under the same prefix to help.
FXWindow* zorG_ScriptPlayer::find(const std::string& path, bool mayBeUnposted) const {
  FXWindow* w = KUIAliasMap::instance()->resolve(path);
  if (!w)
    throw zorC_ScriptError("no widget has the alias path " + inQuotes(path) + didYouMean(path) + namesNear(path));
  // A menu entry is reached through its menu, which the player need not open.
  FXWindow* stop = mayBeUnposted ? w->getParent() : w->getRoot();
  // The ancestors are tested too, since a FOX widget inside a hidden dialog still counts as shown
  // itself. With mayBeUnposted the walk stops at the direct parent, so only the entry is tested
  // and its closed menu does not matter.
  for (FXWindow* v = w; v && v != stop && v != w->getRoot(); v = v->getParent())
    if (!v->shown()) throw zorC_ScriptError(inQuotes(path) + " is not shown");
  return w;
}

// find runs first, so a hidden widget is reported as hidden even if it is also of the wrong kind.
// verb and kind serve only the message.
template <class W>
W* zorG_ScriptPlayer::findAs(const std::string& path, const char* verb, const char* kind, bool mayBeUnposted) const {
  FXWindow* w = find(path, mayBeUnposted);
  W* typed = dynamic_cast<W*>(w);
  if (!typed)
    throw zorC_ScriptError(std::string("\"") + verb + "\" needs " + kind + ", but " + inQuotes(path) + " is " +
                           describe(w));
  return typed;
}

// Returns an empty string when the entry may be activated. Save is refused only while no file is
// open, as it then has to ask for a name; Open and Save As are refused either way.
std::string zorG_ScriptPlayer::fileDialogRefusal(const std::string& path, bool fileOpen) {
  const std::string host = std::string(zorG_HostWindow::ALIAS_PREFIX) + "/";
  const char* how = nullptr;
  if (path == host + zorG_HostWindow::OPEN_ALIAS)
    how = "open FILE opens a mesh file";
  else if (path == host + zorG_HostWindow::SAVE_AS_ALIAS || (path == host + zorG_HostWindow::SAVE_ALIAS && !fileOpen))
    how = "save FILE saves the model to one";
  if (!how) return std::string();
  return inQuotes(path) + " asks for a file in a file dialog, which a script cannot answer" +
         (path == host + zorG_HostWindow::SAVE_ALIAS ? " (no file is open yet)" : "") + "; " + how;
}

void zorG_ScriptPlayer::activate(const std::string& path) {
  // Resolved directly, because the kind decides which visibility test applies. An unknown path
  // gives null, fails both casts below and gets its error from findAs.
  FXWindow* w = KUIAliasMap::instance()->resolve(path);
  if (auto* entry = dynamic_cast<FXMenuCommand*>(w)) {
    // Called for its checks alone: the entry itself must be shown, but its menu may be closed.
    find(path, true);
    requireEnabled(entry, path);
    // A modal dialog would wait for an answer no later line can give.
    const std::string refusal = fileDialogRefusal(path, !window.document().path().empty());
    if (!refusal.empty()) throw zorC_ScriptError(refusal);
    // In an open menu the entry is clicked, which also closes the menu; else it is chosen.
    if (entry->getParent()->shown())
      KUIInputDriver::click(entry);
    else
      KUIInputDriver::chooseMenuEntry(entry);
    return;
  }
  if (auto* title = dynamic_cast<FXMenuTitle*>(w)) {
    find(path);
    requireEnabled(title, path);
    KUIInputDriver::click(title);  // opens its menu, or closes it when it is open
    return;
  }
  FXButton* button = findAs<FXButton>(path, "activate", "a menu entry, a menu title or a push button");
  requireEnabled(button, path);
  KUIInputDriver::click(button);
}

// What the widget is decides whether an item is required (list, combo box) or refused (radio
// button). A script that gets this wrong is stopped before anything is clicked.
void zorG_ScriptPlayer::choose(const std::string& path, const std::string* item) {
  FXWindow* w = find(path);
  if (auto* list = dynamic_cast<FXList*>(w)) {
    if (!item) throw zorC_ScriptError("\"choose\" on the list " + inQuotes(path) + " needs the item to choose");
    chooseItem(list, path, *item);
    return;
  }
  if (auto* combo = dynamic_cast<KUIComboBox*>(w)) {
    if (!item) throw zorC_ScriptError("\"choose\" on the combo box " + inQuotes(path) + " needs the item to choose");
    requireEnabled(combo->getComboBox(), path);
    FXint index = combo->findItem(item->c_str());
    if (index < 0) {
      // The texts are collected only on failure, to suggest the closest one.
      std::vector<std::string> texts;
      for (FXint i = 0; i < combo->getComboBox()->getNumItems(); ++i)
        texts.push_back(combo->getComboBox()->getItemText(i).text());
      const std::string near = zorC_Words::closest(*item, texts);
      throw zorC_ScriptError("the combo box " + inQuotes(path) + " has no item " + zorC_Words::shown(*item) +
                             (near.empty() ? std::string() : "; did you mean " + zorC_Words::quote(near) + "?"));
    }
    // The index exists, so false means the driver could not get at the item. Throwing keeps the
    // script from going on with the old choice.
    if (!KUIInputDriver::chooseItem(combo, index))
      throw zorC_ScriptError("the item " + zorC_Words::quote(*item) + " of " + inQuotes(path) + " cannot be reached");
    return;
  }
  auto* radio = dynamic_cast<FXRadioButton*>(w);
  if (!radio) throw zorC_ScriptError("\"choose\" needs a radio button or a list, but " + inQuotes(path) + " is " + describe(w));
  if (item)
    throw zorC_ScriptError("\"choose\" takes an item only for a list, but " + inQuotes(path) + " is " + describe(w));
  requireEnabled(radio, path);
  KUIInputDriver::click(radio);
}

void zorG_ScriptPlayer::facesAction(const std::vector<std::string>& args) {
  // "faces pick" works a check button; the other forms choose an item of the panel's list.
  if (args[0] == "pick") {
    toggle(std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + zorG_OffsetPanel::PICK_FACES_ALIAS, &args[1]);
    return;
  }
  const std::string path = std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + zorG_OffsetPanel::FACES_ALIAS;
  FXList* list = findAs<FXList>(path, "faces", "a list");
  std::vector<std::string> items;
  for (FXint i = 0; i < list->getNumItems(); ++i) {
    const std::string text = list->getItemText(i).text();
    // The panel decides which item the words mean, so the wording of its items need not be known
    // here. The first match is taken and clicked by its text.
    if (zorG_OffsetPanel::itemMatches(text, args)) {
      chooseItem(list, path, text);
      return;
    }
    items.push_back(text);
  }
  // Reached only when no item matched, so items now holds the whole list for the message.
  std::string listed;
  for (const std::string& item : items) listed += (listed.empty() ? "" : ", ") + zorC_Words::quote(item);
  std::string wanted = args[0];
  for (size_t i = 1; i < args.size(); ++i) wanted += " " + args[i];
  throw zorC_ScriptError("the offset panel offers no faces of " + zorC_Words::shown(wanted) + "; it lists " + listed);
}

// Compares the whole text, case included, and takes the first of several equal items. The loop
// goes on after a match only to gather the texts for the error message.
void zorG_ScriptPlayer::chooseItem(FXList* list, const std::string& path, const std::string& item) {
  requireEnabled(list, path);
  FXint index = -1;
  std::string items;
  std::vector<std::string> texts;
  for (FXint i = 0; i < list->getNumItems(); ++i) {
    std::string text = list->getItemText(i).text();
    if (text == item && index < 0) index = i;
    items += (items.empty() ? "" : ", ") + zorC_Words::quote(text);
    texts.push_back(text);
  }
  if (index < 0) {
    const std::string near = zorC_Words::closest(item, texts);
    throw zorC_ScriptError("the list " + inQuotes(path) + " has no item " + zorC_Words::shown(item) +
                           (near.empty() ? std::string() : "; did you mean " + zorC_Words::quote(near) + "?") +
                           " (items: " + items + ")");
  }
  // A missing, a disabled and an unreachable item each have their own message, tested in that
  // order because the later tests need a valid index.
  if (!list->isItemEnabled(index))
    throw zorC_ScriptError("the item " + zorC_Words::shown(item) + " of " + inQuotes(path) + " is disabled");
  if (!KUIInputDriver::clickItem(list, index))
    throw zorC_ScriptError("the item " + zorC_Words::shown(item) + " of " + inQuotes(path) + " cannot be reached");
}

void zorG_ScriptPlayer::nodePanelAction(const zorC_ScriptLine& action) {
  const std::vector<std::string>& a = action.args();
  std::string prefix = std::string(zorG_HostWindow::ALIAS_PREFIX) + "/";
  if (action.verb() == zorC_ScriptLine::MOVE) {
    std::string text;
    // Starts at 1 to leave out the keyword: "move node 7 1.5 2" types "7 1.5 2" into the move
    // field.
    for (size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
    type(prefix + zorG_NodePanel::MOVE_ALIAS, text);
  } else if (a[0] == "nodes") {
    std::string text;
    for (size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
    // The labels go in as one text separated by blanks, so the panel sees a single entry and not
    // one per node.
    type(prefix + zorG_NodePanel::NODES_ALIAS, text);
  } else if (a[0] == "part") {
    type(prefix + zorG_NodePanel::PART_ALIAS, a[1]);
  } else {
    // Whatever is neither nodes nor part is taken as a coordinate system, so a new kind of
    // selection needs its branch before this one.
    std::string path = prefix + zorG_NodePanel::CSYS_ALIAS;
    chooseItem(findAs<FXList>(path, "select csys", "a list"), path, a[1]);
  }
}

// The first two requests only prepare the kernel for its next reply, and show their effect in a
// later step. Activating again happens at once, and is the only one that can fail here.
void zorG_ScriptPlayer::kernelAction(const std::string& what) {
  zorK_Kernel& kernel = window.getKernel();
  if (what == zorC_ScriptLine::KERNEL_REFUSE_REPLY) {
    kernel.refuseNextReply();
  } else if (what == zorC_ScriptLine::KERNEL_DATA_DURING_REPLY) {
    kernel.handDataDuringNextReply();
  } else if (!kernel.activateAgain()) {
    throw zorC_ScriptError("no running procedure has a form to activate again");
  }
  // The observer is optional, and hears only of requests that went through, since a failed one has
  // already thrown.
  if (kernelObserver) kernelObserver(what);
}

void zorG_ScriptPlayer::type(const std::string& path, const std::string& text) {
  FXWindow* w = find(path);
  // The toolkit's labelled fields and editable combo boxes take typing as a text field does.
  if (auto* field = dynamic_cast<KUITextField*>(w)) requireEnabled(field->getTextField(), path);
  // Whether it is enabled is asked of the control inside the labelled widget, as that is what
  // takes the typing. A combo box must also be editable.
  if (auto* combo = dynamic_cast<KUIComboBox*>(w)) {
    requireEnabled(combo->getComboBox(), path);
    if (!combo->isEditable()) throw zorC_ScriptError(inQuotes(path) + " is read-only");
  }
  // Both toolkit widgets are typed into through the driver's typeInto; a plain text field goes on
  // to typeText below.
  if (dynamic_cast<KUITextField*>(w) || dynamic_cast<KUIComboBox*>(w)) {
    if (!KUIInputDriver::typeInto(w, text)) throw zorC_ScriptError(inQuotes(path) + " cannot be typed into");
    return;
  }
  // Finds the widget a second time for the sake of findAs's message, which names the kind needed
  // and the kind found.
  FXTextField* field = findAs<FXTextField>(path, "type", "a text field");
  requireEnabled(field, path);
  if (!field->isEditable()) throw zorC_ScriptError(inQuotes(path) + " is read-only");
  KUIInputDriver::typeText(field, text);
}

// Without a state the button is clicked whatever it shows; with one, only if it differs.
void zorG_ScriptPlayer::toggle(const std::string& path, const std::string* state) {
  // A toolkit text field's check button is toggled through the field.
  if (auto* labelled = dynamic_cast<KUITextField*>(KUIAliasMap::instance()->resolve(path))) {
    // Called only to make sure that the field and the windows around it are shown.
    find(path);
    if (!labelled->getCheckButton()) throw zorC_ScriptError(inQuotes(path) + " has no check button");
    requireEnabled(labelled->getCheckButton(), path);
    // Equal sides mean there is nothing to do: checked and "on" returns, while checked and "off"
    // goes on to the click.
    if (state && (labelled->getCheck() == TRUE) == (*state == "on")) return;
    KUIInputDriver::click(labelled->getCheckButton());
    return;
  }
  FXCheckButton* check = findAs<FXCheckButton>(path, "toggle", "a check button");
  requireEnabled(check, path);
  if (state && (check->getCheck() == TRUE) == (*state == "on")) return;
  KUIInputDriver::click(check);
}

void zorG_ScriptPlayer::press(const std::string& path) {
  FXButton* button = findAs<FXButton>(path, "press", "a push button");
  requireEnabled(button, path);
  KUIInputDriver::click(button);
}

void zorG_ScriptPlayer::answer(const std::string& name) {
  // Tested first, so that a missing dialog is not reported as a missing button.
  if (KUIMessageDialog::shownCount() == 0) throw zorC_ScriptError("no message dialog is shown");
  std::string path = std::string(MESSAGE_PREFIX) + "/" + name;
  FXWindow* w = KUIAliasMap::instance()->resolve(path);
  FXButton* button = dynamic_cast<FXButton*>(w);
  // The window around the button must be shown as well: a button whose path still resolves while
  // its dialog is hidden counts as missing.
  if (!button || !button->shown() || !button->getShell()->shown()) {
    std::vector<std::string> buttons;
    const std::string prefix = std::string(MESSAGE_PREFIX) + "/";
    // Only buttons that could be answered now are gathered, so the suggestion never names one in a
    // hidden dialog.
    for (const std::string& p : KUIAliasMap::instance()->paths()) {
      if (p.compare(0, prefix.size(), prefix) != 0) continue;
      FXWindow* b = KUIAliasMap::instance()->resolve(p);
      if (b && b->shown() && b->getShell()->shown()) buttons.push_back(p.substr(prefix.size()));
    }
    const std::string near = zorC_Words::closest(name, buttons);
    throw zorC_ScriptError("the message dialog has no button " + zorC_Words::shown(name) +
                           (near.empty() ? std::string() : "; did you mean " + near + "?"));
  }
  requireEnabled(button, path);
  KUIInputDriver::click(button);
}

// The standard views and Fit through the View menu's entries; angles, a zoom and a centre as
// the mouse would leave them.
void zorG_ScriptPlayer::view(const std::vector<std::string>& a) {
  // An empty alias means the word is no standard view or fit, and the numbers are read instead.
  const std::string entry = zorG_HostWindow::viewEntryAlias(a[0]);
  if (!entry.empty()) {
    activate(std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + entry);
    return;
  }
  zorG_MeshView3D* meshView = window.getMeshView();
  // An argument left out reads as 0, so "view rotate 45 30" has a roll of 0.
  auto number = [&](size_t i) { return i < a.size() ? std::strtod(a[i].c_str(), nullptr) : 0.0; };
  if (a[0] == "rotate")
    meshView->turnTo({number(1), number(2), number(3)});
  else if (a[0] == "zoom")
    meshView->zoomTo(number(1));
  else
    meshView->centreOn(FXVec3f((FXfloat)number(1), (FXfloat)number(2), (FXfloat)number(3)));
}

// name is relative to the pictures' folder. With view the 3D view is rendered anew into memory;
// without it the window that came up last is pictured.
void zorG_ScriptPlayer::snap(const std::string& name, bool view) {
  std::string error;
  bool written = false;
  if (view) {
    zorG_MeshView3D* meshView = window.getMeshView();
    std::vector<unsigned char> pixels;
    // Pending events are handled before rendering, so that the frame shows their effect.
    app.drainEvents();
    meshView->renderFrame(&pixels);
    // Width and height must be those the pixels were rendered with, so no events may run between
    // renderFrame and this call.
    written = zorG_Snapshot::writePixels(&app, pixels, meshView->getWidth(), meshView->getHeight(), snapshotDir + "/" + name, error);
  } else {
    written = zorG_Snapshot::write(&app, activeWindow(), snapshotDir + "/" + name, error);
  }
  if (!written) throw zorC_ScriptError(error);
  // Told only after the picture has been written, and given the name without its folder.
  if (snapObserver) snapObserver(name, view);
}

void zorG_ScriptPlayer::settle() {
  // Query answers the kernel announced reach their dialogs before the next action.
  qryG_Proxy::DeliverPending();
  // Comes after the delivery, so that events raised by the answers are worked off here too.
  app.settle();
  if (delayMs > 0) {
    // FXThread counts in nanoseconds: a delay of 200 ms adds 200000000. Events keep running during
    // the wait, so the windows stay live for someone watching. When there is none it sleeps 5 ms
    // to spare the processor, and a request to quit ends the wait early.
    FXlong until = FXThread::time() + (FXlong)delayMs * 1000000;
    while (FXThread::time() < until && !window.quitRequested())
      if (!app.runOneEvent(false)) FXThread::sleep(5000000);
    // Finishes what events during the wait have started, before the next action.
    app.settle();
  }
  trackShownWindows();
}

// Keeps shownOrder in the order in which windows were first seen shown, oldest first. With A and B
// listed and B and C now shown, A is dropped and C added, giving B, C. A window seen hidden and
// later shown again goes to the end as new.
void zorG_ScriptPlayer::trackShownWindows() {
  std::set<FXWindow*> shownNow;
  collectTopWindows(app.getRootWindow(), shownNow);
  // The main window stays out of the order, as activeWindow falls back on it when nothing else is
  // up.
  shownNow.erase(&window);
  // Stored pointers are only compared here, not followed, because a window may have been deleted
  // since the last call. erase returns the next position, so the iterator stays valid.
  for (auto it = shownOrder.begin(); it != shownOrder.end();) it = shownNow.count(*it) ? it + 1 : shownOrder.erase(it);
  // Walks the root's children again because the set is sorted by address; several new windows are
  // thus added in sibling order.
  for (FXWindow* w = app.getRootWindow()->getFirst(); w; w = w->getNext()) {
    if (!shownNow.count(w)) continue;
    bool known = false;
    for (FXWindow* o : shownOrder) known = known || o == w;
    if (!known) shownOrder.push_back(w);
  }
}

// Refreshes the order first, so that the last entry is a window shown now and not one closed since
// the last step.
FXWindow* zorG_ScriptPlayer::activeWindow() {
  trackShownWindows();
  return shownOrder.empty() ? static_cast<FXWindow*>(&window) : shownOrder.back();
}
