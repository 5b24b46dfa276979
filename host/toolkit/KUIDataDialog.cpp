/*
 * Ties a dialog to its mode and keeps its contents current while it is shown. shownChanged enters
 * the dialog in a shared list and starts its ticker, or undoes both; the static update functions
 * work from that list. Updates go through runUpdates, which stops re-entry and reports exceptions
 * on stderr. Button presses become commit or cancel calls on the mode, or just hide the dialog
 * when there is none.
 */
#include "toolkit/KUIDataDialog.h"
#include "toolkit/KUIGuiMode.h"
#include "toolkit/KUIUpdateTicker.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

// No messages of its own: the updates' timeout goes to the ticker.
FXIMPLEMENT(KUIDataDialog, KUIDialog, nullptr, 0)

namespace {
std::vector<KUIDataDialog*>& shownDialogs() {
  static std::vector<KUIDataDialog*> list;
  return list;
}
void forget(KUIDataDialog* d) {
  auto& list = shownDialogs();
  list.erase(std::remove(list.begin(), list.end(), d), list.end());
}
}

KUIDataDialog::KUIDataDialog() = default;

KUIDataDialog::KUIDataDialog(KUIGuiMode* m, const atr_String& title, FXuint buttons, FXuint options, FXint x, FXint y,
                             FXint w, FXint h)
    : KUIDialog(nullptr, title, buttons, options, x, y, w, h), mode(m), ticker(new KUIUpdateTicker(this)) {
  // Runs during construction: virtual calls the mode makes on the dialog here do not reach a
  // derived class yet.
  if (mode) mode->dialogMade(this);
}

KUIDataDialog::~KUIDataDialog() {
  if (mode) mode->dialogDeleted(this);
  // A dialog can be deleted while shown, without shownChanged(false) having run; its pointer must
  // not stay in the list.
  forget(this);
  delete ticker;
}

void KUIDataDialog::processUpdates() {}

void KUIDataDialog::runUpdates() {
  if (updating) return;
  updating = true;
  try {
    processUpdates();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: update failed: %s\n", getClassName(), e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: update failed\n", getClassName());
  }
  updating = false;
}

void KUIDataDialog::shownChanged(bool nowShown) {
  if (nowShown) {
    // Showing a dialog that is already up must not list it twice.
    if (std::find(shownDialogs().begin(), shownDialogs().end(), this) == shownDialogs().end())
      shownDialogs().push_back(this);
    runUpdates();
    if (ticker && periodicUpdates) ticker->start();
  } else {
    forget(this);
    if (ticker) ticker->stop();
  }
}

void KUIDataDialog::setPeriodicUpdates(bool on) {
  periodicUpdates = on;
  if (!ticker) return;
  // Turned on while hidden, only the flag is kept; shownChanged starts the ticker later.
  if (on && shown())
    ticker->start();
  else if (!on)
    ticker->stop();
}

void KUIDataDialog::actionPressed(FXuint button) {
  if (!mode) {
    hide();
    return;
  }
  switch (button) {
    case BUTTON_OK:
    case BUTTON_YES:
      mode->commit(this, false);
      break;
    case BUTTON_APPLY:
      mode->commit(this, true);
      break;
    default:
      mode->cancel(this, FXSEL(SEL_COMMAND, ID_ACTION_CANCEL));
      break;
  }
}

void KUIDataDialog::updateShownDialogs() {
  // Works on a copy, because an update may show, hide or delete dialogs. Each pointer is looked up
  // in the current list before it is used.
  std::vector<KUIDataDialog*> list = shownDialogs();
  for (KUIDataDialog* d : list)
    if (std::find(shownDialogs().begin(), shownDialogs().end(), d) != shownDialogs().end()) d->runUpdates();
}

void KUIDataDialog::updateDialogOf(FXWindow* window) {
  if (!window) return;
  FXWindow* top = window->getShell();
  for (KUIDataDialog* d : shownDialogs()) {
    if (d == top || d == window) {
      // Leaves the loop at once: the update may have changed the list, which would invalidate the
      // iterator.
      d->runUpdates();
      return;
    }
  }
}
