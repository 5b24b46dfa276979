/*
 * Runs procedures for the GUI and passes on what they change. procedureStarted() makes a run,
 * procedureData() hands a reply to the newest run that owns the form, and finish() or
 * modeCancelled() marks a run done. A done run stays in the list until sweep() finds no procedure
 * code under way, which the shared busy counter tells. Changes told during a reply are held and
 * reach the model listeners after it, as one step of the undo history where it made one. Undo,
 * redo and picks tell the procedures first, then the listeners.
 */
#include "zorK_Kernel.h"
#include "zorC_TrafficLog.h"

#include "toolkit/KUIApp.h"
#include "toolkit/KUIForm.h"
#include "toolkit/KUIMessageDialog.h"
#include "values/atr_String.h"
#include "values/nex_Exception.h"
#include "modes/mmgG_ModeStack.h"
#include "session/sesG_SessionState.h"

#include <algorithm>
#include <utility>

#include <malloc.h>

namespace {
// What a large change left free in the heap (an offset's arrays, the view's arrays of before,
// the room an undo took from the model) goes back to the system, which the heap would
// otherwise keep resident between its blocks; asked only when there is much of it (64 MB),
// as the pages given back are faulted in again when next used.
void handBackMemory() {
  // mallinfo2 counts in std::size_t; the int fields of mallinfo would wrap on a heap of several
  // gigabytes.
  if (mallinfo2().fordblks > (std::size_t(64) << 20)) malloc_trim(0);
}

// Counts a call into a procedure for as long as it lasts.
struct Busy {
  explicit Busy(int& counter) : count(counter) { ++count; }
  // Runs on an exception too; a count left above zero would keep sweep() from dropping runs.
  ~Busy() { --count; }
  int& count;
};
}

zorK_Kernel::zorK_Kernel(zorC_TrafficLog& l, zorK_ProcedureRegistry r, zorK_ModelDatabase m)
    : log(l), registry(std::move(r)), sampleModel(std::move(m)) {}

zorK_Kernel::~zorK_Kernel() { shutdown(); }

void zorK_Kernel::install() { kerC_Kernel::Install(this); }

void zorK_Kernel::procedureStarted(const cow_String& procedure, const cow_String& toolset, bool remote) {
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  // The new procedure takes the place of the one that runs.
  stack.Pop(procedure);
  cancelRunning();
  stack.Push(procedure);
  log.add(zorC_TrafficLog::startLine(procedure.Str(), toolset.Str(), remote));
  if (!remote) return;  // a local mode runs in the GUI
  std::unique_ptr<zorK_Procedure> run = registry.make(procedure.Str());
  if (!run) {
    log.add(zorC_TrafficLog::unknownProcedureLine(procedure.Str()));
    stack.Pop(procedure);
    return;
  }
  // The run is listed before it starts, so that a finish() called from start() finds it. The raw
  // pointer stays good if start() adds a run and the vector moves its elements, as the procedure
  // itself stays where it is.
  runs.push_back({std::move(run), false});
  zorK_Procedure* started = runs.back().procedure.get();
  {
    // Holds off sweep(), which could otherwise delete a procedure that finishes inside its own
    // start(); the sweep() after this block drops it then.
    Busy guard(busy);
    started->start(*this);
  }
  sweep();
}

const char* const zorK_Kernel::REFUSAL = "The kernel refuses the reply.";

void zorK_Kernel::procedureData(KUIForm& form, int code, const omu_PrimTuple& data) {
  log.add(zorC_TrafficLog::replyLine(form.getClassName(), code, data.ToText()));
  if (refuseNext) {
    // Cleared before the throw, so one request refuses one reply; no procedure has seen this one
    // yet.
    refuseNext = false;
    log.add(zorC_TrafficLog::refusedOnRequestLine(form.getClassName(), code));
    throw nex_Exception(REFUSAL);
  }
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (it->done || !it->procedure->ownsForm(form)) continue;
    // Used from here on in place of the iterator, which goes bad if receive() starts a procedure
    // and runs grows.
    zorK_Procedure* receiver = it->procedure.get();
    // The procedure records what it changes in the model shown: the step holds that alone.
    if (zorK_ModelDatabase::Model* shown = currentModel()) undoHistory.beginRecorded(*shown);
    std::string name = receiver->name();
    // The listeners hear of the reply's changes once it is taken, as the step it made.
    const bool outer = !holding;
    holding = true;
    try {
      Busy guard(busy);
      receiver->receive(*this, form, code, data);
      // Asked after receive(), as the procedure may have finished in it.
      const bool handAgain = dataDuringReply && isRunning(receiver);
      dataDuringReply = false;  // asked for this reply, taken
      if (handAgain) receiver->handAgain(*this, false);
    } catch (...) {
      undoHistory.abandon();  // a refused reply changes nothing
      // With no step and recordedAll left false, whatever was held is told at its full strength
      // before the exception goes on to the sender.
      if (outer) release(nullptr);
      throw;
    }
    bool recordedAll = false, stepped = false;
    if (zorK_ModelDatabase::Model* shown = currentModel()) {
      recordedAll = undoHistory.recording(*shown);  // not abandoned, nor another model shown since
      stepped = undoHistory.commit(*shown, name);
    }
    // doneSteps() already counts the step just made, so it lies one below: with three steps done,
    // at index 2.
    if (outer) release(stepped ? &undoHistory.history()[undoHistory.doneSteps() - 1] : nullptr, recordedAll);
    sweep();
    handBackMemory();
    // The iterator may be invalid after sweep(), so the loop must not go on.
    return;
  }
  log.add(zorC_TrafficLog::refusedReplyLine(form.getClassName(), code));
}

void zorK_Kernel::modeCancelled(const cow_String& mode) {
  log.add(zorC_TrafficLog::cancelLine(mode.Str()));
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (it->done || it->procedure->name() != mode.Str()) continue;
    // Marked before the call, so a finish() from cancelled() finds nothing to end and neither pops
    // the mode nor logs an end line.
    it->done = true;
    zorK_Procedure* gone = it->procedure.get();
    {
      Busy guard(busy);
      gone->cancelled(*this);
    }
    break;
  }
  sweep();
}

void zorK_Kernel::cancelRunning() {
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  while (stack.Depth() > 0)
    if (!stack.CancelTopMode()) break;
}

bool zorK_Kernel::handData(const std::string& formName, const omu_PrimTuple& data) {
  bool found = kerC_Kernel::PutProcedureData(formName.c_str(), data);
  log.add(zorC_TrafficLog::dataLine(formName, found, data.ToText()));
  return found;
}

bool zorK_Kernel::handLaterData(const std::string& formName, const omu_PrimTuple& data) {
  bool found = kerC_Kernel::HandLaterData(formName.c_str(), data);
  log.add(zorC_TrafficLog::laterDataLine(formName, found, data.ToText()));
  return found;
}

bool zorK_Kernel::activateForm(const std::string& formName) {
  bool found = kerC_Kernel::FindForm(formName.c_str()) != nullptr;
  log.add(zorC_TrafficLog::activateLine(formName, found));
  return found && kerC_Kernel::ActivateForm(formName.c_str());
}

void zorK_Kernel::deactivateForm(const std::string& formName) {
  if (KUIForm* form = kerC_Kernel::FindForm(formName.c_str()))
    if (form->isActive()) form->deactivate();
}

// Only marks the run, so a procedure can call this from its own code and still return through it;
// a second call finds the run done and does nothing.
void zorK_Kernel::finish(zorK_Procedure& procedure) {
  for (Run& run : runs) {
    if (run.procedure.get() != &procedure || run.done) continue;
    run.done = true;
    mmgG_ModeStack::Instance().Pop(procedure.name());
    log.add(zorC_TrafficLog::endLine(procedure.name()));
    return;
  }
}

void zorK_Kernel::refuse(const std::string& text) {
  KUIApp* app = KUIApp::getKUIApp();
  if (!app) {
    note(text);
    return;
  }
  KUIMessageDialog::error(app->getDialogOwner(), atr_String::Format("%s", text.c_str()), nullptr, 0);
}

void zorK_Kernel::setElementShape(int n) {
  if (n == shape) return;
  shape = n;
  // Goes by index and reads the size anew each round, as a receiver may start a procedure and make
  // the vector reallocate, which would break an iterator.
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].done) continue;
    zorK_Procedure* receiver = runs[i].procedure.get();
    Busy guard(busy);
    receiver->elementShapeChanged(*this);
  }
  sweep();
}

bool zorK_Kernel::takesPickedNodes() const {
  for (const Run& run : runs)
    if (!run.done && run.procedure->takesPickedNodes()) return true;
  return false;
}

// A pick changes the chosen nodes, and the model only by the step the procedure makes of it.
void zorK_Kernel::nodePicked(int label, bool takenBack) {
  // Compared after the pick to see whether it made a step: going from 4 to 5 tells the step at
  // index 4, while staying at 4 tells the model listeners nothing here.
  const size_t steps = undoHistory.doneSteps();
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (it->done || !it->procedure->takesPickedNodes()) continue;
    zorK_Procedure* receiver = it->procedure.get();
    Busy guard(busy);
    receiver->nodePicked(*this, label, takenBack);
    break;
  }
  sweep();
  tellProcedures();
  if (undoHistory.doneSteps() > steps) tell(zorK_ModelChange::of(undoHistory.history()[undoHistory.doneSteps() - 1], false));
  for (const std::function<void()>& listener : selectionListeners) listener();
}

bool zorK_Kernel::activateAgain() {
  // Copied first, since handAgain() may change runs; isRunning() then skips those an earlier call
  // ended, and the guard around the loop keeps sweep() from deleting them meanwhile.
  std::vector<zorK_Procedure*> newestFirst;
  for (auto it = runs.rbegin(); it != runs.rend(); ++it)
    if (!it->done) newestFirst.push_back(it->procedure.get());
  bool handed = false;
  {
    Busy guard(busy);
    for (zorK_Procedure* procedure : newestFirst)
      if (isRunning(procedure) && procedure->handAgain(*this, true)) {
        handed = true;
        break;
      }
  }
  sweep();
  return handed;
}

// Compares addresses without following the pointer, so one to a dropped procedure can be asked
// about.
bool zorK_Kernel::isRunning(const zorK_Procedure* procedure) const {
  for (const Run& run : runs)
    if (run.procedure.get() == procedure) return !run.done;
  return false;
}

std::vector<std::string> zorK_Kernel::running() const {
  std::vector<std::string> names;
  for (const Run& run : runs)
    if (!run.done) names.push_back(run.procedure->name());
  return names;
}

// Runs are dropped only when no procedure's code is on the call stack.
void zorK_Kernel::sweep() {
  if (busy > 0) return;
  for (auto it = runs.begin(); it != runs.end();) it = it->done ? runs.erase(it) : it + 1;
}

void zorK_Kernel::shutdown() {
  runs.clear();
  mmgG_ModeStack::Instance().Clear();
}

zorK_ModelDatabase::Model* zorK_Kernel::currentModel() {
  const sesG_SessionState& session = sesG_SessionState::Instance();
  if (!session.VpContexts().Contains(session.CurrentViewportName())) return nullptr;
  return sampleModel.findModel(session.VpContexts().ConstGet(session.CurrentViewportName()).ModelName().Str());
}

void zorK_Kernel::note(const std::string& line) { log.add(line); }

void zorK_Kernel::modelChanged() { tell(zorK_ModelChange::anything()); }

void zorK_Kernel::marksChanged() { tell(zorK_ModelChange::marks()); }

void zorK_Kernel::release(const zorK_UndoHistory::Step* step, bool recordedAll) {
  // Lifted first, or tell() would hold the change again instead of passing it on.
  holding = false;
  // With no step and all changes recorded, a held 2 comes down to 1 and is told as marks, while a
  // held 0 stays 0 and nothing is told. With recordedAll false the 2 stands and is told as
  // anything.
  const int heard = step || !recordedAll ? held : std::min(held, 1);
  held = 0;
  if (step)
    tell(zorK_ModelChange::of(*step, false));
  else if (heard > 0)
    tell(heard == 1 ? zorK_ModelChange::marks() : zorK_ModelChange::anything());
}

void zorK_Kernel::tell(const zorK_ModelChange& change) {
  // A step passes even during a hold; other changes merge into the strongest, so marks (1) after
  // anything (2) leave 2.
  if (holding && change.kind != zorK_ModelChange::STEP) {
    held = std::max(held, change.kind == zorK_ModelChange::ANYTHING ? 2 : 1);
    return;
  }
  for (const std::function<void(const zorK_ModelChange&)>& listener : modelListeners) listener(change);
}

void zorK_Kernel::addModelListener(std::function<void(const zorK_ModelChange&)> listener) {
  modelListeners.push_back(std::move(listener));
}

void zorK_Kernel::tellProcedures() {
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].done) continue;
    zorK_Procedure* receiver = runs[i].procedure.get();
    Busy guard(busy);
    receiver->hostChanged(*this);
  }
  sweep();
}

void zorK_Kernel::hostChanged() {
  tellProcedures();
  modelChanged();
}

void zorK_Kernel::selectionChanged() {
  tellProcedures();
  for (const std::function<void()>& listener : selectionListeners) listener();
}

void zorK_Kernel::addSelectionListener(std::function<void()> listener) {
  selectionListeners.push_back(std::move(listener));
}

namespace {
omu_PrimPath rootAssemblyOf(const std::string& model) {
  cow_List<cow_String> names;
  names.Append(cow_String("mdb"));
  names.Append(cow_String("models"));
  names.Append(cow_String(model));
  names.Append(cow_String("rootAssembly"));
  return omu_PrimPath(names);
}
}

// Keeps one entry per path and name, replacing its value. The value is stored before the
// announcement, so that whoever asks in response gets the new one from answerMember().
void zorK_Kernel::publishQueryMember(const std::string& model, const char* member, const omu_PrimTuple& value) {
  omu_PrimPath path = rootAssemblyOf(model);
  std::string where = path.ToText();
  bool known = false;
  for (Member& m : members)
    if (m.path == where && m.name == member) {
      m.value = value;
      known = true;
    }
  if (!known) members.push_back({where, member, value});
  kerC_Kernel::AnnounceChange(path);
}

bool zorK_Kernel::answerMember(const omu_PrimPath& path, const cow_String& name, omu_PrimTuple* value) {
  std::string where = path.ToText();
  for (const Member& m : members) {
    if (m.path != where || m.name != name.Str()) continue;
    if (value) *value = m.value;
    return true;
  }
  return false;
}

bool zorK_Kernel::undo() {
  // Read before the undo, after which undoName() would no longer name the step taken back.
  std::string name = undoHistory.undoName(), summary;
  if (!undoHistory.undo(sampleModel, summary)) return false;
  log.add("undo " + name + ": " + summary);
  tellProcedures();
  // The step taken back is now the first one not done: of three done steps doneSteps() has gone to
  // 2, and index 2 is the third.
  tell(zorK_ModelChange::of(undoHistory.history()[undoHistory.doneSteps()], true));
  handBackMemory();
  return true;
}

bool zorK_Kernel::redo() {
  std::string name = undoHistory.redoName(), summary;
  if (!undoHistory.redo(sampleModel, summary)) return false;
  log.add("redo " + name + ": " + summary);
  tellProcedures();
  tell(zorK_ModelChange::of(undoHistory.history()[undoHistory.doneSteps() - 1], false));
  handBackMemory();
  return true;
}
