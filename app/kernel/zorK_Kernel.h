#ifndef ZORK_KERNEL_H
#define ZORK_KERNEL_H

#include "zorK_ModelChange.h"
#include "zorK_NodeSelection.h"
#include "zorK_OffsetMarks.h"
#include "zorK_OffsetSettings.h"
#include "zorK_ProcedureRegistry.h"
#include "zorK_ModelDatabase.h"
#include "zorK_UndoHistory.h"
#include "zorK_WholePartFaces.h"

#include "modes/kerC_Kernel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class zorC_TrafficLog;

// The simulated kernel behind the host's kernel seam. It logs what the GUI hands it and
// runs the procedures it starts, one class per procedure kind (zorK_ProcedureRegistry), on
// the host's mode stack and against a sample model.
//
// A procedure runs under its name on the mode stack; starting another one cancels the one
// that runs. A reply goes to the running procedure that owns the form that sent it; a reply
// no running procedure owns is logged as refused and goes nowhere.
//
// On request (a script's kernel actions) it does what real kernels do and a polite one does
// not: it refuses a reply by failing its send, has the running procedure hand its form data
// and activate it while its dialog is up, or hand it data while it takes a reply.
class zorK_Kernel : public kerC_Kernel {
public:
  zorK_Kernel(zorC_TrafficLog& log, zorK_ProcedureRegistry registry, zorK_ModelDatabase model);
  ~zorK_Kernel() override;

  // Installs this kernel behind the seam (the destructor takes it out again).
  void install();

  void procedureStarted(const cow_String& procedure, const cow_String& toolset, bool remote) override;
  void procedureData(KUIForm& form, int code, const omu_PrimTuple& data) override;
  void modeCancelled(const cow_String& mode) override;
  // Members published with publishQueryMember.
  bool answerMember(const omu_PrimPath& path, const cow_String& name, omu_PrimTuple* value) override;

  // Services for the procedures. Each one that reaches the GUI is logged.
  // Puts data into the named form's procedure data; false when there is no such form.
  bool handData(const std::string& formName, const omu_PrimTuple& data);
  // Hands the named step form later data, its dialog up or not; false when there is no such form.
  bool handLaterData(const std::string& formName, const omu_PrimTuple& data);
  // Activates the named form; false when there is no such form.
  bool activateForm(const std::string& formName);
  // Closes the named form, if it exists and is up.
  void deactivateForm(const std::string& formName);
  // The procedure is done: its mode leaves the stack and the procedure is dropped.
  void finish(zorK_Procedure& procedure);
  // A procedure refuses what it was sent: the user is told in an error message.
  void refuse(const std::string& text);

  const zorK_ModelDatabase& model() const { return sampleModel; }
  zorK_ModelDatabase& model() { return sampleModel; }
  // The element shape (its tip number) chosen in the host, for edtK_CreateElement; the
  // running procedures hear of a change.
  int elementShape() const { return shape; }
  void setElementShape(int n);

  // Whether a running procedure builds from nodes picked in the 3D view, and a node picked
  // there for it (or taken back): the procedure acts on it, then everyone follows as after
  // hostChanged.
  bool takesPickedNodes() const;
  void nodePicked(int label, bool takenBack);

  // Node editing: the part, nodes and coordinate system chosen in the host window.
  zorK_NodeSelection& nodeSelection() { return selection; }
  const zorK_NodeSelection& nodeSelection() const { return selection; }
  // The model's nodes or the node choice changed: running procedures hear it, then the
  // model listeners (modelChanged).
  void hostChanged();
  // Only the chosen nodes changed (not the part, the model or the system in use): running
  // procedures hear it as hostChanged, then the selection listeners, which need not take
  // the model anew.
  void selectionChanged();
  void addSelectionListener(std::function<void()> listener);
  // Sets a member of a model's root assembly, which the GUI's query proxies watch.
  void publishQueryMember(const std::string& model, const char* member, const omu_PrimTuple& value);
  // The offset procedures' view of the selection, set in the host's window.
  zorK_OffsetSettings& offsetSettings() { return offset; }
  // What the 3D view draws of the offset procedure running.
  zorK_OffsetMarks& offsetMarks() { return marks; }
  // The faces of the whole part the last offset started on, kept for the next one.
  zorK_WholePartFaces& wholePartFaces() { return partFaces; }
  // The model the session's current viewport shows, or null.
  zorK_ModelDatabase::Model* currentModel();
  // A line of the kernel's own for the log (what a procedure did to the model).
  void note(const std::string& line);
  // The model changed in any way: the listeners (the window's panes) follow. While a procedure
  // takes a reply they hear it after the reply, as the step of the undo history it made (or, when
  // it made none, as a change of the marks alone: the shown model's mesh is as it was).
  void modelChanged();
  // Only the offset procedures' marks or the faces chosen to offset changed.
  void marksChanged();
  void addModelListener(std::function<void(const zorK_ModelChange&)> listener);

  // Each reply a procedure acts on is a step of this history, when it changes the model shown:
  // a recorded step (zorK_UndoHistory::beginRecorded), which the procedures tell what they change.
  zorK_UndoHistory& history() { return undoHistory; }
  // Undoes or redoes a step, logs "undo NAME: what" or "redo NAME: what" and lets everyone
  // follow; false, with nothing logged, when there is no step to take.
  bool undo();
  bool redo();

  // Names of the procedures that run now, the oldest first.
  std::vector<std::string> running() const;

  // What real kernels do, on request. The next reply a form sends is refused: its send fails
  // (nex_Exception with REFUSAL) and nothing acts on it.
  void refuseNextReply() { refuseNext = true; }
  // The newest running procedure that has a form hands it its data anew and activates it,
  // whether its dialog is up or not (zorK_Procedure::handAgain); false when none runs.
  bool activateAgain();
  // While it takes the next reply it acts on, the procedure hands its form its data anew as
  // later data, after acting on the reply (when it still runs then; once either way).
  void handDataDuringNextReply() { dataDuringReply = true; }
  static const char* const REFUSAL;

  // Drops the running procedures without a word (the program ends).
  void shutdown();

private:
  struct Run {
    std::unique_ptr<zorK_Procedure> procedure;
    bool done;
  };
  void cancelRunning();
  void sweep();
  void tellProcedures();
  bool isRunning(const zorK_Procedure* procedure) const;

  zorC_TrafficLog& log;
  zorK_ProcedureRegistry registry;
  zorK_ModelDatabase sampleModel;
  int shape = 1;
  zorK_NodeSelection selection;
  struct Member {
    std::string path;  // omu_PrimPath::ToText
    std::string name;
    omu_PrimTuple value;
  };
  std::vector<Member> members;
  zorK_OffsetSettings offset;
  zorK_OffsetMarks marks;
  zorK_WholePartFaces partFaces;
  void tell(const zorK_ModelChange& change);
  std::vector<std::function<void(const zorK_ModelChange&)>> modelListeners;
  // While a reply is taken: the strongest change heard, told after it (0 none, 1 the marks, 2 anything).
  bool holding = false;
  int held = 0;
  // Ends the hold: the listeners hear of the step the reply made, else of what was held. A
  // reply whose changes were all recorded and made no step left the model as it was: what it
  // told of the model is heard as marks alone.
  void release(const zorK_UndoHistory::Step* step, bool recordedAll = false);
  std::vector<std::function<void()>> selectionListeners;
  std::vector<Run> runs;  // the newest last
  zorK_UndoHistory undoHistory;
  int busy = 0;           // calls into procedures under way
  bool refuseNext = false;
  bool dataDuringReply = false;
};

#endif
