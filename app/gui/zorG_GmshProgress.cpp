/*
 * Runs a modal event loop around a job and feeds it the events it waits for: output on two
 * streams, the end of its time limit and the user's cancel. run() registers the inputs, timers and
 * chore, blocks in the loop and cleans up after it. The stream, limit and cancel handlers pass
 * their event to the job and then call follow(), which brings the window in line with the job and
 * ends the loop. The job is borrowed for the length of run(), so the handlers test the pointer
 * first.
 */
#include "zorG_GmshProgress.h"
#include "zorK_GmshJob.h"

#include "toolkit/KUIAliasMap.h"

// Cancel and the title bar's close share one handler, which replaces the dialog's own; that one
// would end the modal loop while the job still runs.
FXDEFMAP(zorG_GmshProgress) zorG_GmshProgressMap[] = {
    FXMAPFUNC(SEL_IO_READ, zorG_GmshProgress::ID_PROGRESS, zorG_GmshProgress::onProgress),
    FXMAPFUNC(SEL_IO_READ, zorG_GmshProgress::ID_REPORT, zorG_GmshProgress::onReport),
    FXMAPFUNC(SEL_TIMEOUT, zorG_GmshProgress::ID_LIMIT, zorG_GmshProgress::onLimit),
    FXMAPFUNC(SEL_TIMEOUT, zorG_GmshProgress::ID_SHOW, zorG_GmshProgress::onShow),
    FXMAPFUNC(SEL_CHORE, zorG_GmshProgress::ID_RUNNING, zorG_GmshProgress::onRunning),
    FXMAPFUNC(SEL_COMMAND, FXDialogBox::ID_CANCEL, zorG_GmshProgress::onCmdCancel),
    FXMAPFUNC(SEL_CLOSE, 0, zorG_GmshProgress::onCmdCancel),
};

FXIMPLEMENT(zorG_GmshProgress, FXDialogBox, zorG_GmshProgressMap, ARRAYNUMBER(zorG_GmshProgressMap))

const char* const zorG_GmshProgress::ALIAS_PREFIX = "zorG_GmshProgress";
const char* const zorG_GmshProgress::CANCEL_ALIAS = "Cancel";

namespace {
const FXuint SHOW_AFTER_MS = 500;

// The static is built at the first call, so an observer can be set before a window exists; one
// observer serves the whole process.
std::function<void(zorG_GmshProgress&)>& runningObserver() {
  static std::function<void(zorG_GmshProgress&)> observer;
  return observer;
}
}

void zorG_GmshProgress::setRunningObserver(std::function<void(zorG_GmshProgress&)> observer) {
  runningObserver() = std::move(observer);
}

zorG_GmshProgress::zorG_GmshProgress(FXWindow* owner)
    : FXDialogBox(owner, "Gmsh", DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE, 0, 0, 420, 0, 10, 10, 10, 10, 4, 8) {
  KUIAliasMap::instance()->setPrefix(this, ALIAS_PREFIX);
  what = new FXLabel(this, "", nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_FILL_X);
  // The width of 400 is the dialog's 420 less 10 of padding on either side, so a long message does
  // not ask for a wider window.
  message = new FXLabel(this, "", nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_FIX_WIDTH, 0, 0, 400);
  KUIAliasMap::instance()->setName(message, "Message");
  new FXHorizontalSeparator(this, SEPARATOR_GROOVE | LAYOUT_FILL_X);
  FXHorizontalFrame* buttons = new FXHorizontalFrame(this, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  cancelButton = new FXButton(buttons, "&Cancel\tStop Gmsh: nothing is opened or saved", nullptr, this, ID_CANCEL,
                              BUTTON_NORMAL | BUTTON_INITIAL | BUTTON_DEFAULT | LAYOUT_RIGHT, 0, 0, 0, 0, 16, 16, 3, 3);
  KUIAliasMap::instance()->setName(cancelButton, CANCEL_ALIAS);
}

zorG_GmshProgress::~zorG_GmshProgress() {
  // FOX keeps a bare pointer to the target of a timer or chore, so these must go before the object
  // does. Removing one that is not pending does no harm.
  getApp()->removeTimeout(this, ID_LIMIT);
  getApp()->removeTimeout(this, ID_SHOW);
  getApp()->removeChore(this, ID_RUNNING);
}

void zorG_GmshProgress::run(zorK_GmshJob& running, const std::string& text) {
  job = &running;
  what->setText(text.c_str());
  message->setText("Gmsh starts");
  watch();
  // A negative value means that no limit timer is set; 0 still sets one, which fires as soon as
  // the loop runs.
  const long left = job->millisecondsLeft();
  if (left >= 0) getApp()->addTimeout(this, ID_LIMIT, (FXuint)left);
  if (!id()) create();
  // A file read in a moment shows no window (the loop is modal all the same).
  getApp()->addTimeout(this, ID_SHOW, SHOW_AFTER_MS);
  // A chore fires once and is then dropped, so the observer is called at most once per run.
  getApp()->addChore(this, ID_RUNNING);
  // The loop is stopped from follow(), which needs an event to be called; a job that has already
  // ended may bring none, so the loop is skipped.
  if (!job->finished()) getApp()->runModalFor(this);
  getApp()->removeTimeout(this, ID_LIMIT);
  getApp()->removeTimeout(this, ID_SHOW);
  getApp()->removeChore(this, ID_RUNNING);
  // Needed after the loop too, while job is still set: when the loop was skipped, no handler has
  // dropped the closed streams or shown the last message.
  follow();
  if (shown()) {
    hide();
    // The main window is whole again before the open or save goes on.
    getApp()->flush(true);
    getApp()->repaint();
  }
  job = nullptr;
}

// The worker's two streams, while they are open.
void zorG_GmshProgress::watch() {
  // The descriptors are copied because removeInput needs the old number after the job has stopped
  // reporting it.
  progressFd = job->progressFd();
  reportFd = job->reportFd();
  if (progressFd >= 0) getApp()->addInput(progressFd, INPUT_READ, this, ID_PROGRESS);
  if (reportFd >= 0) getApp()->addInput(reportFd, INPUT_READ, this, ID_REPORT);
}

// Drops the streams the job has closed; stops the loop once the job has ended.
void zorG_GmshProgress::follow() {
  if (progressFd >= 0 && (!job || job->progressFd() != progressFd)) {
    getApp()->removeInput(progressFd, INPUT_READ);
    progressFd = -1;
  }
  if (reportFd >= 0 && (!job || job->reportFd() != reportFd)) {
    getApp()->removeInput(reportFd, INPUT_READ);
    reportFd = -1;
  }
  if (job && !job->progress().empty()) message->setText(job->progress().c_str());
  // run() also calls this outside the loop, where there is nothing to stop, hence the isModal
  // test.
  if (job && job->finished() && getApp()->isModal(this)) getApp()->stopModal(this, job->succeeded());
}

long zorG_GmshProgress::onProgress(FXObject*, FXSelector, void*) {
  if (job) job->onProgress();
  follow();
  return 1;
}

long zorG_GmshProgress::onReport(FXObject*, FXSelector, void*) {
  if (job) job->onReport();
  follow();
  return 1;
}

long zorG_GmshProgress::onLimit(FXObject*, FXSelector, void*) {
  if (job) job->timedOut();
  follow();
  return 1;
}

long zorG_GmshProgress::onShow(FXObject*, FXSelector, void*) {
  if (job && !shown()) show(PLACEMENT_OWNER);
  return 1;
}

long zorG_GmshProgress::onRunning(FXObject*, FXSelector, void*) {
  if (job && runningObserver()) runningObserver()(*this);
  return 1;
}

long zorG_GmshProgress::onCmdCancel(FXObject*, FXSelector, void*) {
  // The loop ends here if the job now counts as finished; otherwise it goes on until a later event
  // finds it so.
  if (job) job->cancel();
  follow();
  return 1;
}
