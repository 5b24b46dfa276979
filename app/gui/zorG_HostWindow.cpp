/*
 * Builds the main window and carries out its file, edit and quit commands. Menu handlers are thin:
 * they get a path or nothing and call openFile, saveFile, undo or redo, which record the action,
 * let the document or kernel do the work and report the outcome. After an open, undo or redo that
 * succeeds, followModel() brings the panels and shown dialogs up to date. Work for Gmsh comes back
 * through a callback set in the constructor, which shows the progress window. The menus must be
 * built before the work area, since the 3D view's commands are added to the View menu.
 */
#include "zorG_HostWindow.h"
#include "zorC_TrafficLog.h"
#include "zorG_DisplayPanel.h"
#include "zorG_ElementShapeChoice.h"
#include "zorG_GmshProgress.h"
#include "zorG_MeshView3D.h"
#include "zorG_NodePanel.h"
#include "zorG_OffsetPanel.h"
#include "zorG_PromptArea.h"
#include "zorG_TrafficLogPane.h"
#include "zorG_ViewOrientation.h"
#include "zorK_Kernel.h"
#include "zorK_MeshDocument.h"

#include "automation/KUIActionRecorder.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIDataDialog.h"
#include "toolkit/KUIMessageDialog.h"
#include "values/atr_String.h"
#include "modes/mmgG_ModeStack.h"

#include <cctype>

// Undo and Redo have a SEL_UPDATE entry beside their command, through which FOX asks for their
// state while idle.
FXDEFMAP(zorG_HostWindow) zorG_HostWindowMap[] = {
    FXMAPFUNC(SEL_COMMAND, zorG_HostWindow::ID_QUIT, zorG_HostWindow::onCmdQuit),
    FXMAPFUNC(SEL_CLOSE, 0, zorG_HostWindow::onCmdClose),
    FXMAPFUNC(SEL_COMMAND, zorG_HostWindow::ID_QUIT_REPLY, zorG_HostWindow::onCmdQuitReply),
    FXMAPFUNC(SEL_COMMAND, zorG_HostWindow::ID_OPEN, zorG_HostWindow::onCmdOpen),
    FXMAPFUNC(SEL_COMMAND, zorG_HostWindow::ID_SAVE, zorG_HostWindow::onCmdSave),
    FXMAPFUNC(SEL_COMMAND, zorG_HostWindow::ID_SAVE_AS, zorG_HostWindow::onCmdSaveAs),
    FXMAPFUNC(SEL_COMMAND, zorG_HostWindow::ID_UNDO, zorG_HostWindow::onCmdUndo),
    FXMAPFUNC(SEL_COMMAND, zorG_HostWindow::ID_REDO, zorG_HostWindow::onCmdRedo),
    FXMAPFUNC(SEL_UPDATE, zorG_HostWindow::ID_UNDO, zorG_HostWindow::onUpdUndo),
    FXMAPFUNC(SEL_UPDATE, zorG_HostWindow::ID_REDO, zorG_HostWindow::onUpdRedo),
};

FXIMPLEMENT(zorG_HostWindow, FXMainWindow, zorG_HostWindowMap, ARRAYNUMBER(zorG_HostWindowMap))

const char* const zorG_HostWindow::ALIAS_PREFIX = "zorhost";
const char* const zorG_HostWindow::QUIT_ALIAS = "Quit";
const char* const zorG_HostWindow::OPEN_ALIAS = "Open";
const char* const zorG_HostWindow::SAVE_ALIAS = "Save";
const char* const zorG_HostWindow::SAVE_AS_ALIAS = "Save As";
const char* const zorG_HostWindow::UNDO_ALIAS = "Undo";
const char* const zorG_HostWindow::REDO_ALIAS = "Redo";

// Gives the alias of a View menu entry, or an empty string for an unknown view: "top" becomes
// "View Top". "fit" is tested first because it is a command, not a standard orientation. The
// capital is made by arithmetic ('t' - 'a' + 'A' is 'T'), which holds for a first letter from a to
// z.
std::string zorG_HostWindow::viewEntryAlias(const std::string& view) {
  zorG_ViewOrientation::Standard standard;
  if (view != "fit" && !zorG_ViewOrientation::named(view, standard)) return std::string();
  std::string name = view;
  name[0] = (char)(name[0] - 'a' + 'A');
  return "View " + name;
}

namespace {
// What Gmsh reads here, and the formats a save keeps a mesh whole in (zorK_MeshFile::savedFormats).
const char OPEN_PATTERNS[] =
    "Mesh files (*.msh,*.unv,*.vtk,*.stl,*.mesh,*.bdf,*.nas)\nGmsh geometries (*.geo,*.step,*.stp,*.brep,*.iges,*.igs)\n"
    "All files (*)";
const char SAVE_PATTERNS[] = "Gmsh mesh (*.msh)\nUniversal file (*.unv)";

// Cuts after the last slash: "parts/bracket.msh" gives "bracket.msh", and a path without a slash
// comes back whole.
std::string fileName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "Opened NAME:" (or "Saved NAME:") and each note as a sentence of its own.
std::string notesText(const char* done, const std::string& path, const std::vector<std::string>& notes) {
  // The parentheses make a std::string first; done + " " would try to add two pointers and not
  // compile.
  std::string text = done + (" " + fileName(path)) + ":";
  // The loop takes a copy of the note, so the capital letter does not change the caller's list.
  for (std::string note : notes) {
    // An empty note has no first letter to change. The cast to unsigned char keeps toupper defined
    // for bytes above 127, as in UTF-8 text.
    if (!note.empty()) note[0] = (char)std::toupper((unsigned char)note[0]);
    text += "\n" + note + ".";
  }
  return text;
}
}

zorG_HostWindow::zorG_HostWindow(KUIApp* app, zorC_TrafficLog& log, zorK_Kernel& kernel)
    : FXMainWindow(app, "zorhost", nullptr, nullptr, DECOR_ALL, 0, 0, 1180, 660),
      meshDocument(new zorK_MeshDocument(kernel)),
      kernel(&kernel) {
  // The prefix goes on the window before its widgets are built and named.
  KUIAliasMap::instance()->setPrefix(this, ALIAS_PREFIX);
  // Gmsh's worker runs with its window up once this window is; before, the call waits.
  meshDocument->worker().run = [this](zorK_GmshJob& job, const std::string& path) {
    // Without a created window there is no owner on the screen for a dialog, so the job is waited
    // for in place.
    if (!id()) {
      job.wait();
      return;
    }
    // The progress window is made at the first job and used again for later ones. gmshSaving, set
    // by openFile and saveFile before they call the document, chooses the word in its top line.
    if (!gmshProgress) gmshProgress = new zorG_GmshProgress(this);
    gmshProgress->run(job, (gmshSaving ? "Saving " : "Opening ") + fileName(path));
  };
  // The order matters: buildWorkArea ends up in buildViewMenu, which needs the View pane made here
  // and the 3D view made there.
  buildMenus();
  new zorG_PromptArea(this);
  buildWorkArea(log, kernel);
}

zorG_HostWindow::~zorG_HostWindow() {
  // The progress window and the menu panes are shells of their own, not children in this window's
  // layout, so they are deleted by hand. Those that were not made are null, which delete accepts.
  delete gmshProgress;
  delete meshView;  // before the visual it draws on
  delete glVisual;
  delete meshMenu;
  delete viewMenu;
  delete editMenu;
  delete fileMenu;
}

// Builds the menu bar and its four panes. File and Edit are filled here, View later by
// buildViewMenu once its target exists, and Mesh gets its title and an empty pane.
void zorG_HostWindow::buildMenus() {
  menuBar = new FXMenuBar(this, LAYOUT_SIDE_TOP | LAYOUT_FILL_X);
  fileMenu = new FXMenuPane(this);
  FXMenuTitle* fileTitle = new FXMenuTitle(menuBar, "&File", nullptr, fileMenu);
  KUIAliasMap::instance()->setName(fileTitle, "File");
  // Kept as a member because openFile names this entry to the recorder, also when it is called
  // with a path and no menu was used.
  openEntry = new FXMenuCommand(fileMenu, "&Open...\tCtrl-O", nullptr, this, ID_OPEN);
  KUIAliasMap::instance()->setName(openEntry, OPEN_ALIAS);
  saveEntry = new FXMenuCommand(fileMenu, "&Save\tCtrl-S", nullptr, this, ID_SAVE);
  KUIAliasMap::instance()->setName(saveEntry, SAVE_ALIAS);
  FXMenuCommand* saveAsEntry = new FXMenuCommand(fileMenu, "Save &As...", nullptr, this, ID_SAVE_AS);
  KUIAliasMap::instance()->setName(saveAsEntry, SAVE_AS_ALIAS);
  new FXMenuSeparator(fileMenu);
  FXMenuCommand* quitEntry = new FXMenuCommand(fileMenu, "&Quit", nullptr, this, ID_QUIT);
  KUIAliasMap::instance()->setName(quitEntry, QUIT_ALIAS);
  editMenu = new FXMenuPane(this);
  FXMenuTitle* editTitle = new FXMenuTitle(menuBar, "&Edit", nullptr, editMenu);
  KUIAliasMap::instance()->setName(editTitle, "Edit");
  // The text after the tab is the accelerator, which FOX both shows and binds.
  undoEntry = new FXMenuCommand(editMenu, "&Undo\tCtrl-Z", nullptr, this, ID_UNDO);
  KUIAliasMap::instance()->setName(undoEntry, UNDO_ALIAS);
  redoEntry = new FXMenuCommand(editMenu, "&Redo\tCtrl-Y", nullptr, this, ID_REDO);
  KUIAliasMap::instance()->setName(redoEntry, REDO_ALIAS);
  viewMenu = new FXMenuPane(this);
  FXMenuTitle* viewTitle = new FXMenuTitle(menuBar, "&View", nullptr, viewMenu);
  KUIAliasMap::instance()->setName(viewTitle, "View");
  meshMenu = new FXMenuPane(this);
  FXMenuTitle* meshTitle = new FXMenuTitle(menuBar, "&Mesh", nullptr, meshMenu);
  KUIAliasMap::instance()->setName(meshTitle, "Mesh");
}

// Lays out three parts from left to right: a column 300 pixels wide with the tools and settings,
// the mesh view above the node panel, and the log. The middle and the log share the remaining
// width.
void zorG_HostWindow::buildWorkArea(zorC_TrafficLog& log, zorK_Kernel& kernel) {
  FXHorizontalFrame* body = new FXHorizontalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 6, 6, 6, 6, 6, 0);
  FXVerticalFrame* column =
      new FXVerticalFrame(body, LAYOUT_FILL_Y | LAYOUT_FIX_WIDTH, 0, 0, 300, 0, 0, 0, 0, 0, 0, 6);
  // A frame places its children in the order they are made, so the toolbox stands at the top of
  // the column.
  buildToolbox(column);
  displayPanel = new zorG_DisplayPanel(column, log, kernel.model());
  new zorG_ElementShapeChoice(column, log, kernel);
  new zorG_OffsetPanel(column, log, kernel);
  // The mesh view and the log take what room there is beyond the panels.
  FXVerticalFrame* middle =
      new FXVerticalFrame(body, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6);
  buildMeshView(middle, log, kernel);
  nodePanel = new zorG_NodePanel(middle, log, kernel);
  buildLogPane(body, log);
}

// Builds the box with the 3D view and its tool row. The row's frame is made first to stand above
// the view, but its buttons come after the view, since they need it as their target.
void zorG_HostWindow::buildMeshView(FXComposite* parent, zorC_TrafficLog& log, zorK_Kernel& kernel) {
  FXGroupBox* box = new FXGroupBox(parent, "Mesh", GROUPBOX_NORMAL | FRAME_GROOVE | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0,
                                   0, 0, 0, 6, 6, 4, 6, 0, 4);
  FXHorizontalFrame* tools = new FXHorizontalFrame(box, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  FXVerticalFrame* frame = new FXVerticalFrame(box, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0,
                                               0, 0, 0, 0, 0, 0);
  // The visual must exist before the view that draws on it, and outlive it; the destructor deletes
  // them in the opposite order.
  glVisual = new FXGLVisual(getApp(), VISUAL_DOUBLEBUFFER);
  meshView = new zorG_MeshView3D(frame, glVisual, log, kernel);
  // Tabs split the text into the button's label, its tooltip and the longer help for a status
  // line.
  FXButton* fitButton =
      new FXButton(tools, "&Fit\tFit the mesh into the view\tA click picks the nearest node, a drag with shift adds "
                          "the nodes in the rectangle, with ctrl removes them; a left drag turns the mesh, a right drag "
                          "moves it, the wheel zooms",
                   nullptr, meshView, zorG_MeshView3D::ID_FIT);
  KUIAliasMap::instance()->setName(fitButton, "Fit View");
  FXCheckButton* labels = new FXCheckButton(tools, "Node &labels\tThe labels of every node, not only the chosen ones",
                                            meshView, zorG_MeshView3D::ID_LABELS, CHECKBUTTON_NORMAL | LAYOUT_CENTER_Y);
  KUIAliasMap::instance()->setName(labels, "Node Labels");
  // nodePanel is made after this method returns. The lambda captures this and reads the member
  // when a pick comes, so it finds the panel that buildWorkArea has set by then.
  meshView->setPickListener([this] { nodePanel->followSelection(); });
  buildViewMenu();
}

// Entries that send the 3D view its own commands.
void zorG_HostWindow::buildViewMenu() {
  // The strings must stand in the order of zorG_ViewOrientation::Standard, as the loop below pairs
  // them by index with a command and a name. The empty part between the two tabs is the
  // accelerator, which these entries do without.
  static const char* const labels[zorG_ViewOrientation::STANDARD_COUNT] = {
      "&Iso\t\tFrom the front, the right and above", "&Top\t\tFrom above", "&Bottom\t\tFrom below",
      "Fr&ont\t\tFrom the front", "Bac&k\t\tFrom the back", "&Left\t\tFrom the left", "&Right\t\tFrom the right"};
  for (int v = 0; v < zorG_ViewOrientation::STANDARD_COUNT; ++v) {
    // The command is the base ID_STANDARD plus the index: the first label sends ID_STANDARD + 0,
    // the second ID_STANDARD + 1. The view's identifiers must therefore leave room for
    // STANDARD_COUNT values in a row.
    FXMenuCommand* entry = new FXMenuCommand(viewMenu, labels[v], nullptr, meshView,
                                             (FXSelector)(zorG_MeshView3D::ID_STANDARD + v));
    const char* name = zorG_ViewOrientation::nameOf((zorG_ViewOrientation::Standard)v);
    KUIAliasMap::instance()->setName(entry, viewEntryAlias(name).c_str());
  }
  new FXMenuSeparator(viewMenu);
  // Sends the same command as the Fit button in the tool row, so both take one path in the view.
  FXMenuCommand* fitEntry =
      new FXMenuCommand(viewMenu, "&Fit\t\tThe whole mesh in the view", nullptr, meshView, zorG_MeshView3D::ID_FIT);
  KUIAliasMap::instance()->setName(fitEntry, viewEntryAlias("fit").c_str());
}

void zorG_HostWindow::buildToolbox(FXComposite* column) {
  FXGroupBox* box = new FXGroupBox(column, "Toolbox", GROUPBOX_NORMAL | FRAME_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 6, 6,
                                   4, 6, 0, 0);
  // The frame is kept as a member and left empty here, so that tools can be put into it after the
  // window is built.
  toolboxArea = new FXHorizontalFrame(box, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2);
}

void zorG_HostWindow::buildLogPane(FXComposite* body, zorC_TrafficLog& log) {
  FXGroupBox* box = new FXGroupBox(body, "Traffic log", GROUPBOX_NORMAL | FRAME_GROOVE | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                   0, 0, 0, 0, 6, 6, 4, 6, 0, 0);
  FXVerticalFrame* frame = new FXVerticalFrame(box, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0,
                                               0, 0, 0, 0, 0, 0);
  logPane = new zorG_TrafficLogPane(frame, zorC_TrafficLog::TAIL_LINES);
  KUIAliasMap::instance()->setName(logPane, "Traffic Log");
  // The local copy lets the lambda capture the pane instead of this window. The sink then follows
  // the pane it was given, even if logPane were to change, and it must not be called once that
  // pane is gone.
  zorG_TrafficLogPane* pane = logPane;
  log.addSink([pane](const std::string& line) { pane->appendLine(line); });
}

long zorG_HostWindow::onCmdQuit(FXObject* sender, FXSelector, void*) {
  KUIActionRecorder::notify(sender, KUIActionRecorder::ACTIVATE);
  requestQuit();
  return 1;
}

// The window manager's close takes the same path as the Quit entry, but there is no menu entry to
// report to the recorder. Returning 1 marks the message as handled, so FOX does not close the
// window itself and the question can still be asked.
long zorG_HostWindow::onCmdClose(FXObject*, FXSelector, void*) {
  requestQuit();
  return 1;
}

// With a procedure running, the person is asked first.
void zorG_HostWindow::requestQuit() {
  // An empty mode stack quits at once. Otherwise this returns without quitting, and the answer
  // arrives as ID_QUIT_REPLY in onCmdQuitReply.
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  if (stack.Depth() == 0) {
    quit();
    return;
  }
  KUIMessageDialog::warning(this,
                            atr_String::Format("%s is still running.\nCancel it and quit?", stack.TopModeName().CStr()),
                            KUIMessageDialog::BUTTON_YES | KUIMessageDialog::BUTTON_NO, this, ID_QUIT_REPLY);
}

long zorG_HostWindow::onCmdQuitReply(FXObject*, FXSelector, void* ptr) {
  // The reply travels as a number in the message's data pointer; an answer other than Yes leaves
  // the window and the running modes as they are.
  if ((FXuval)ptr != KUIMessageDialog::REPLY_YES) return 1;
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  // Modes are cancelled from the top down, until the stack is empty. A false from CancelTopMode
  // ends the loop, which could otherwise go round on the same mode; quit() follows in either case.
  while (stack.Depth() > 0)
    if (!stack.CancelTopMode()) break;
  quit();
  return 1;
}

void zorG_HostWindow::quit() {
  // Set before exit(), so code that runs while the event loop winds down can already see it.
  // exit(0) ends the loop and not the process, so control comes back here.
  quitting = true;
  getApp()->exit(0);
}

long zorG_HostWindow::onCmdOpen(FXObject*, FXSelector, void*) {
  // The dialog starts from the current document's path; an empty result means that it was
  // cancelled, and nothing is opened or recorded.
  FXString path = FXFileDialog::getOpenFilename(this, "Open a mesh file", meshDocument->path().c_str(), OPEN_PATTERNS);
  if (!path.empty()) openFile(path.text());
  return 1;
}

long zorG_HostWindow::onCmdSave(FXObject* sender, FXSelector sel, void* ptr) {
  // A document without a path has to ask for one first. Otherwise the empty string passed to
  // saveFile stands for the document's own path.
  if (meshDocument->path().empty()) return onCmdSaveAs(sender, sel, ptr);
  saveFile(std::string());
  return 1;
}

long zorG_HostWindow::onCmdSaveAs(FXObject*, FXSelector, void*) {
  FXString path = FXFileDialog::getSaveFilename(this, "Save the mesh as", meshDocument->path().c_str(), SAVE_PATTERNS);
  if (!path.empty()) saveFile(path.text());
  return 1;
}

// Opens a mesh and returns whether it worked. The action is recorded before the attempt, so a
// failed or cancelled open is recorded too. A cancel leaves a note through the kernel, while
// another failure brings up an error dialog; in both cases the panels are not refreshed.
bool zorG_HostWindow::openFile(const std::string& path) {
  KUIActionRecorder::notify(openEntry, KUIActionRecorder::ACTIVATE, path.c_str());
  std::string error;
  zorK_MeshFile::Outcome outcome;
  gmshSaving = false;
  if (!meshDocument->open(path, error, &outcome)) {
    if (outcome.cancelled)
      kernel->note("open " + fileName(path) + ": cancelled");
    else
      KUIMessageDialog::error(this, atr_String::Format("%s", error.c_str()), nullptr, 0);
    return false;
  }
  // The panels follow the new model before the notes are told, so the person reads them over an
  // up-to-date window.
  followModel();
  tellNotes(path, outcome.notes);
  return true;
}

void zorG_HostWindow::tellNotes(const std::string& path, const std::vector<std::string>& notes, bool saved) {
  if (notes.empty()) return;
  // The text goes in through "%s", so a percent sign in a file name, as in "50%.msh", is not read
  // as a format.
  KUIMessageDialog::warning(this, atr_String::Format("%s", notesText(saved ? "Saved" : "Opened", path, notes).c_str()),
                            KUIMessageDialog::BUTTON_OK, nullptr, 0);
}

// Saves to path, or to the document's own path when path is empty, and returns whether it worked.
// There is no followModel() here, as in openFile, because a save brings in no new model.
bool zorG_HostWindow::saveFile(const std::string& path) {
  KUIActionRecorder::notify(saveEntry, KUIActionRecorder::ACTIVATE, path.c_str());
  std::string error;
  zorK_MeshFile::Outcome outcome;
  // The flag must be up before the call, as the worker callback reads it while the save runs, and
  // it goes down again whatever the result.
  gmshSaving = true;
  bool saved = path.empty() ? meshDocument->save(error, &outcome) : meshDocument->saveAs(path, error, &outcome);
  gmshSaving = false;
  // A cancelled Save As is noted under the name that was asked for, a plain save under the
  // document's name. After a success the notes use the document's path, which also covers the
  // empty argument.
  if (!saved && outcome.cancelled)
    kernel->note("save " + fileName(path.empty() ? meshDocument->path() : path) + ": cancelled");
  else if (!saved)
    KUIMessageDialog::error(this, atr_String::Format("%s", error.c_str()), nullptr, 0);
  else
    tellNotes(meshDocument->path(), outcome.notes, true);
  return saved;
}

// Brings the parts that show the model in line with it: the display panel, the node panel and the
// data dialogs now open. Called after the model has changed, not before.
void zorG_HostWindow::followModel() {
  displayPanel->followSession();
  nodePanel->followSelection();
  KUIDataDialog::updateShownDialogs();
}

long zorG_HostWindow::onCmdUndo(FXObject*, FXSelector, void*) {
  undo();
  return 1;
}

long zorG_HostWindow::onCmdRedo(FXObject*, FXSelector, void*) {
  redo();
  return 1;
}

long zorG_HostWindow::onUpdUndo(FXObject* sender, FXSelector, void*) {
  // The entry is sent ID_ENABLE or ID_DISABLE according to the kernel's history, so it greys out
  // by itself when there is nothing to undo.
  sender->handle(this, FXSEL(SEL_COMMAND, kernel->history().canUndo() ? ID_ENABLE : ID_DISABLE), nullptr);
  return 1;
}

long zorG_HostWindow::onUpdRedo(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, kernel->history().canRedo() ? ID_ENABLE : ID_DISABLE), nullptr);
  return 1;
}

// Also callable without the menu, with the same record and refresh. The request is recorded first,
// so it counts even if the kernel has nothing to undo; then the result is false and the panels are
// left alone.
bool zorG_HostWindow::undo() {
  KUIActionRecorder::notify(undoEntry, KUIActionRecorder::ACTIVATE);
  if (!kernel->undo()) return false;
  followModel();
  return true;
}

bool zorG_HostWindow::redo() {
  KUIActionRecorder::notify(redoEntry, KUIActionRecorder::ACTIVATE);
  // As in undo(), a false from the kernel skips the refresh, since no step was redone.
  if (!kernel->redo()) return false;
  followModel();
  return true;
}
