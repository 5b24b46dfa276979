#ifndef ZORG_HOSTWINDOW_H
#define ZORG_HOSTWINDOW_H

#include <fx.h>
#include <fx3d.h>

#include <memory>
#include <string>
#include <vector>

class KUIApp;
class zorC_TrafficLog;
class zorG_DisplayPanel;
class zorG_GmshProgress;
class zorG_MeshView3D;
class zorG_NodePanel;
class zorG_TrafficLogPane;
class zorK_Kernel;
class zorK_MeshDocument;

// The sample host's main window: a File menu (Open..., Save, Save As..., Quit), an Edit menu
// (Undo, Redo: Ctrl+Z, Ctrl+Y), a View menu (the 3D view's standard views and Fit) and a Mesh
// menu for the toolsets' entries, the toolbox, the display panel, the element shape choice,
// the 3D view, the traffic log pane and the prompt area. Its alias prefix is "zorhost"; the
// View menu's entries are "View Iso", "View Top", ... "View Right" and "View Fit".
class zorG_HostWindow : public FXMainWindow {
  FXDECLARE(zorG_HostWindow)
public:
  enum { ID_QUIT = FXMainWindow::ID_LAST, ID_QUIT_REPLY, ID_OPEN, ID_SAVE, ID_SAVE_AS, ID_UNDO, ID_REDO, ID_LAST };
  static const char* const ALIAS_PREFIX;
  static const char* const QUIT_ALIAS;
  static const char* const OPEN_ALIAS;
  static const char* const SAVE_ALIAS;
  static const char* const SAVE_AS_ALIAS;
  static const char* const UNDO_ALIAS;
  static const char* const REDO_ALIAS;
  // The alias name of the View menu's entry for a standard view ("iso": "View Iso") or for
  // "fit"; empty for another word.
  static std::string viewEntryAlias(const std::string& view);

  zorG_HostWindow(KUIApp* app, zorC_TrafficLog& log, zorK_Kernel& kernel);
  ~zorG_HostWindow() override;

  long onCmdQuit(FXObject*, FXSelector, void*);
  long onCmdClose(FXObject*, FXSelector, void*);
  long onCmdQuitReply(FXObject*, FXSelector, void*);
  long onCmdOpen(FXObject*, FXSelector, void*);
  long onCmdSave(FXObject*, FXSelector, void*);
  long onCmdSaveAs(FXObject*, FXSelector, void*);
  long onCmdUndo(FXObject*, FXSelector, void*);
  long onCmdRedo(FXObject*, FXSelector, void*);
  long onUpdUndo(FXObject*, FXSelector, void*);
  long onUpdRedo(FXObject*, FXSelector, void*);

  // Edit > Undo and Redo: false when there is no step to take. Recorded as "undo", "redo".
  bool undo();
  bool redo();

  // Opens or saves a mesh file, with Gmsh's window up meanwhile (zorG_GmshProgress); a file
  // that cannot be read or written gets the error message and changes nothing, as does a
  // Cancel (logged "open NAME: cancelled"). False then. What an open changed of the file is
  // told in a warning after it. Either is recorded (as "open FILE", "save [FILE]"), whether it
  // worked or not.
  bool openFile(const std::string& path);
  bool saveFile(const std::string& path);  // empty: the file last opened or saved
  // What the reading of path changed of what the file holds (and what the file asked that
  // was not done), or what its save did not keep (saved), in one warning; nothing when there
  // is nothing to tell.
  void tellNotes(const std::string& path, const std::vector<std::string>& notes, bool saved = false);
  zorK_MeshDocument& document() const { return *meshDocument; }
  // The panels show the kernel's model and node choice again (after a file was opened).
  void followModel();

  // Where toolsets put their menu entries and their toolbox groups.
  FXMenuPane* getMeshMenu() const { return meshMenu; }
  FXComposite* getToolboxArea() const { return toolboxArea; }
  zorG_TrafficLogPane* getLogPane() const { return logPane; }
  zorG_MeshView3D* getMeshView() const { return meshView; }
  zorG_NodePanel* getNodePanel() const { return nodePanel; }
  // The kernel behind the window, for the actions a script asks of it.
  zorK_Kernel& getKernel() const { return *kernel; }

  // Set once the person (or a script) has quit; the event loop ends then.
  bool quitRequested() const { return quitting; }

protected:
  zorG_HostWindow() = default;

private:
  void buildMenus();
  void buildViewMenu();
  void buildWorkArea(zorC_TrafficLog& log, zorK_Kernel& kernel);
  void buildToolbox(FXComposite* column);
  void buildLogPane(FXComposite* body, zorC_TrafficLog& log);
  void buildMeshView(FXComposite* parent, zorC_TrafficLog& log, zorK_Kernel& kernel);
  void requestQuit();
  void quit();

  FXMenuBar* menuBar = nullptr;
  FXMenuPane* fileMenu = nullptr;
  FXMenuPane* meshMenu = nullptr;
  FXMenuPane* editMenu = nullptr;
  FXMenuPane* viewMenu = nullptr;
  FXMenuCommand* undoEntry = nullptr;
  FXMenuCommand* redoEntry = nullptr;
  FXMenuCommand* openEntry = nullptr;
  FXMenuCommand* saveEntry = nullptr;
  FXComposite* toolboxArea = nullptr;
  zorG_TrafficLogPane* logPane = nullptr;
  zorG_DisplayPanel* displayPanel = nullptr;
  zorG_NodePanel* nodePanel = nullptr;
  FXGLVisual* glVisual = nullptr;
  zorG_MeshView3D* meshView = nullptr;
  std::unique_ptr<zorK_MeshDocument> meshDocument;
  zorG_GmshProgress* gmshProgress = nullptr;  // up while Gmsh's worker reads or writes
  bool gmshSaving = false;
  zorK_Kernel* kernel = nullptr;
  bool quitting = false;
};

#endif
