#ifndef ZORG_GMSHPROGRESS_H
#define ZORG_GMSHPROGRESS_H

#include <fx.h>

#include <functional>
#include <string>

class zorK_GmshJob;

// "Gmsh" - the window that stays up while Gmsh's worker reads or writes a file: what is done
// ("Opening bracket.msh"), Gmsh's last message, and Cancel, which ends the worker. It shows
// when the work takes longer than a moment (half a second; ID_SHOW), and the loop is modal for
// as long as the worker runs: the main window is drawn meanwhile but takes no commands.
// It watches the worker's output and its time limit, and goes when the worker has ended.
// Alias prefix "zorG_GmshProgress": "Cancel", "Message" (Gmsh's last message).
class zorG_GmshProgress : public FXDialogBox {
  FXDECLARE(zorG_GmshProgress)
public:
  enum { ID_PROGRESS = FXDialogBox::ID_LAST, ID_REPORT, ID_LIMIT, ID_SHOW, ID_RUNNING, ID_LAST };
  static const char* const ALIAS_PREFIX;
  static const char* const CANCEL_ALIAS;

  explicit zorG_GmshProgress(FXWindow* owner);
  ~zorG_GmshProgress() override;

  // Runs the event loop with the window up until job has ended (or been cancelled or timed
  // out); what is the line at its top.
  void run(zorK_GmshJob& job, const std::string& what);

  // Called once each time the loop runs, before the window shows (a test's hand on Cancel).
  static void setRunningObserver(std::function<void(zorG_GmshProgress&)> observer);

  FXButton* getCancelButton() const { return cancelButton; }
  std::string getMessage() const { return message->getText().text(); }

  long onProgress(FXObject*, FXSelector, void*);
  long onReport(FXObject*, FXSelector, void*);
  long onLimit(FXObject*, FXSelector, void*);
  long onShow(FXObject*, FXSelector, void*);
  long onRunning(FXObject*, FXSelector, void*);
  long onCmdCancel(FXObject*, FXSelector, void*);

protected:
  zorG_GmshProgress() = default;

private:
  void watch();
  void follow();

  FXLabel* what = nullptr;
  FXLabel* message = nullptr;
  FXButton* cancelButton = nullptr;
  zorK_GmshJob* job = nullptr;
  int progressFd = -1, reportFd = -1;
};

#endif
