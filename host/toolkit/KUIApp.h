#ifndef KUIAPP_H
#define KUIAPP_H

#include <fx.h>

#include <functional>
#include <vector>

class KUIObserver;

// The application object of the toolkit. It knows the main window (owner of dialogs) and the
// toolbox area in which toolsets put their groups, runs the data dialogs' updates after every
// event they handle, keeps exceptions from reaching FOX's event loop and tells its observers
// (KUIObserver) what the user does and sees.
class KUIApp : public FXApp {
  FXDECLARE(KUIApp)
public:
  KUIApp(const FXString& name = "zorhost", const FXString& vendor = "ZOR");
  ~KUIApp() override;

  static KUIApp* getKUIApp();

  void setMainWindow(FXMainWindow* window) { mainWindow = window; }
  FXMainWindow* getMainWindow() const { return mainWindow; }
  // The owner of dialogs: the main window, or a hidden holder when the host has none.
  FXWindow* getDialogOwner();

  // Where toolbox groups go; a hidden holder is made on first use when the host set none.
  void setToolboxArea(FXComposite* area) { toolboxArea = area; }
  FXComposite* getToolboxArea();

  bool dispatchEvent(FXRawEvent& ev) override;

  // Those who watch the GUI; not owned. One added twice is told once; one that is deleted
  // leaves by itself, and those left when the application goes are let go.
  void addObserver(KUIObserver* observer);
  void removeObserver(KUIObserver* observer);
  // Tells every observer, in the order they were added; one removed on the way is not told.
  void tellObservers(const std::function<void(KUIObserver&)>& tell);

  // Runs whatever is pending, the GUI update pass included, and the data dialogs' updates.
  void settle();
  // Handles every event already queued, repaints included.
  void drainEvents();

private:
  FXMainWindow* holder();
  void layoutShownWindows();
  FXMainWindow* mainWindow = nullptr;
  FXComposite* toolboxArea = nullptr;
  FXMainWindow* toolboxHolder = nullptr;
  std::vector<KUIObserver*> observers;
};

#endif
