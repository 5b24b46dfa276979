#ifndef ZORG_HOSTWINDOW_H
#define ZORG_HOSTWINDOW_H

#include <fx.h>

class KUIApp;
class zorC_TrafficLog;
class zorG_TrafficLogPane;
class zorK_Kernel;

// The sample host's main window: a File menu (Quit) and a Mesh menu for the toolsets'
// entries, the toolbox, the display panel, the element shape choice, the traffic log pane
// and the prompt area. Its alias prefix is "zorhost".
class zorG_HostWindow : public FXMainWindow {
  FXDECLARE(zorG_HostWindow)
public:
  enum { ID_QUIT = FXMainWindow::ID_LAST, ID_QUIT_REPLY, ID_LAST };
  static const char* const ALIAS_PREFIX;
  static const char* const QUIT_ALIAS;

  zorG_HostWindow(KUIApp* app, zorC_TrafficLog& log, zorK_Kernel& kernel);
  ~zorG_HostWindow() override;

  long onCmdQuit(FXObject*, FXSelector, void*);
  long onCmdClose(FXObject*, FXSelector, void*);
  long onCmdQuitReply(FXObject*, FXSelector, void*);

  // Where toolsets put their menu entries and their toolbox groups.
  FXMenuPane* getMeshMenu() const { return meshMenu; }
  FXComposite* getToolboxArea() const { return toolboxArea; }
  zorG_TrafficLogPane* getLogPane() const { return logPane; }

  // Set once the person (or a script) has quit; the event loop ends then.
  bool quitRequested() const { return quitting; }

protected:
  zorG_HostWindow() = default;

private:
  void buildMenus();
  void buildWorkArea(zorC_TrafficLog& log, zorK_Kernel& kernel);
  void buildToolbox(FXComposite* column);
  void buildLogPane(FXComposite* body, zorC_TrafficLog& log);
  void requestQuit();
  void quit();

  FXMenuBar* menuBar = nullptr;
  FXMenuPane* fileMenu = nullptr;
  FXMenuPane* meshMenu = nullptr;
  FXComposite* toolboxArea = nullptr;
  zorG_TrafficLogPane* logPane = nullptr;
  bool quitting = false;
};

#endif
