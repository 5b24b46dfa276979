#ifndef ZORG_SCRIPTPLAYER_H
#define ZORG_SCRIPTPLAYER_H

#include "zorC_Script.h"

#include <fx.h>

#include <functional>
#include <string>
#include <vector>

class KUIApp;
class zorG_HostWindow;

// Plays a script against the running host: each action finds its widget by alias path and
// works it through its own FOX messages (zorG_WidgetDriver), then lets the application
// settle. A path no live widget has, a widget of the wrong kind, one that is hidden or
// disabled, a list item that is not there, or a menu entry that would wait in a file dialog
// stops the play with a zorC_ScriptError naming the file, the line and the reason.
class zorG_ScriptPlayer {
public:
  zorG_ScriptPlayer(KUIApp& app, zorG_HostWindow& window, const std::string& snapshotDir, int delayMs = 0);

  // Plays every step; stops early, without error, when the host has been quit.
  void play(const zorC_Script& script);
  // One action; throws zorC_ScriptError with the reason alone.
  void perform(const zorC_ScriptLine& action);

  // Told the name of every picture a snap wrote (a recorder's snap line).
  void setSnapObserver(std::function<void(const std::string& name, bool view)> observer) {
    snapObserver = std::move(observer);
  }
  // Told every kernel action played, by its word (a recorder's kernel line): no widget sees it.
  void setKernelObserver(std::function<void(const std::string& what)> observer) {
    kernelObserver = std::move(observer);
  }

  // The top window a snap pictures now: the dialog shown last that is still up, else the
  // main window.
  FXWindow* activeWindow();

  // Why a script may not activate the menu entry at path: File > Open..., Save As... and
  // Save while no file is open (fileOpen false) ask for a file in a modal file dialog, which
  // no later line could answer; the message names the action that does it ("open FILE",
  // "save FILE"). "" for any other path.
  static std::string fileDialogRefusal(const std::string& path, bool fileOpen);

private:
  FXWindow* find(const std::string& path, bool mayBeUnposted = false) const;
  template <class W>
  W* findAs(const std::string& path, const char* verb, const char* kind, bool mayBeUnposted = false) const;

  void activate(const std::string& path);
  void choose(const std::string& path, const std::string* item);
  void chooseItem(FXList* list, const std::string& path, const std::string& item);
  void type(const std::string& path, const std::string& text);
  void toggle(const std::string& path, const std::string* state);
  void press(const std::string& path);
  void answer(const std::string& button);
  // A picture of the window that came up last and is still up, or of the main window when
  // none is; with view, of the 3D view's frame, whatever covers it.
  void snap(const std::string& name, bool view = false);
  void nodePanelAction(const zorC_ScriptLine& action);
  void view(const std::vector<std::string>& args);
  // What the script asks of the sample kernel (zorC_ScriptLine::KERNEL).
  void kernelAction(const std::string& what);
  // The offset panel's faces to offset, or its turn to picking faces.
  void facesAction(const std::vector<std::string>& args);
  void settle();
  void trackShownWindows();

  KUIApp& app;
  zorG_HostWindow& window;
  std::string snapshotDir;
  std::string scriptDir;  // the folder of the script played, for the files it opens
  int delayMs;
  std::vector<FXWindow*> shownOrder;  // top windows in the order they came up
  std::function<void(const std::string& name, bool view)> snapObserver;
  std::function<void(const std::string& what)> kernelObserver;
};

#endif
