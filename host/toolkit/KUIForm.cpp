#include "toolkit/KUIForm.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIGuiObjectManager.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIObserver.h"

#include <algorithm>
#include <exception>

FXDEFMAP(KUIForm) KUIFormMap[] = {
    FXMAPFUNC(SEL_COMMAND, 0, KUIForm::onCmdActivate),
};

FXIMPLEMENT_ABSTRACT(KUIForm, KUIGuiMode, KUIFormMap, ARRAYNUMBER(KUIFormMap))

namespace {
int live = 0;
}

KUIForm::KUIForm() { ++live; }

KUIForm::KUIForm(KUIGuiObjectManager* o) : owner(o) {
  ++live;
  if (owner) owner->addForm(this);
}

int KUIForm::liveCount() { return live; }

KUIForm::~KUIForm() {
  --live;
  destroyDialogs();
  if (owner) owner->removeForm(this);
}

long KUIForm::onCmdActivate(FXObject* sender, FXSelector, void*) {
  KUIObserver::tellFormActivated(sender);
  activate();
  return 1;
}

namespace {
// A dialog that cannot be made or shown is reported; nothing reaches the caller.
template <typename Step>
void opening(Step step) {
  try {
    step();
  } catch (const std::exception& e) {
    KUIMessageDialog::report(nullptr, atr_String::Format("The dialog could not be opened:\n%s", e.what()));
  } catch (...) {
    KUIMessageDialog::report(nullptr, atr_String::Format("The dialog could not be opened:\n%s", "unknown failure"));
  }
}
}  // namespace

// Every activation is a new start, also while a dialog of the form is up: createFirstDialog
// runs again, and the dialog it gives is the one up. A dialog that was up and is not that one
// goes down (taking its messages with it); one made in its place stands where it stood.
void KUIForm::activate() {
  opening([this] {
    KUIDialog* wasUp = active && current && current->shown() ? current : nullptr;
    KUIDialog* dialog = createFirstDialog();
    if (wasUp && std::find(dialogs.begin(), dialogs.end(), wasUp) == dialogs.end()) wasUp = nullptr;  // deleted
    if (wasUp && wasUp != dialog && wasUp->shown()) wasUp->hide();
    if (dialog && wasUp && wasUp != dialog && !dialog->shown()) dialog->takePlaceOf(*wasUp);
    if (!keepsClosedDialogs()) disposeClosedDialogs(dialog);
    if (!dialog) {
      active = false;  // no dialog is up
      return;
    }
    showDialog(dialog);
  });
}

void KUIForm::reshow(KUIDialog* dialog) {
  if (!dialog) return;
  opening([this, dialog] { showDialog(dialog); });
}

void KUIForm::showDialog(KUIDialog* dialog) {
  if (std::find(dialogs.begin(), dialogs.end(), dialog) == dialogs.end()) dialogs.push_back(dialog);
  current = dialog;
  active = true;
  if (!dialog->id()) dialog->create();
  const bool shownBefore = dialog->shown();
  dialog->show();
  if (shownBefore) dialog->raise();
}

void KUIForm::deactivate() {
  active = false;
  if (current && current->shown()) current->hide();
}

bool KUIForm::commit(KUIDialog*, bool apply) {
  applying = apply;
  bool done = false;
  // An exception leaves done false, which keeps the dialog open, and applying is still reset
  // below.
  try {
    done = issueCommands();
  } catch (const std::exception& e) {
    KUIMessageDialog::report(current, atr_String::Format("The action could not be completed:\n%s", e.what()));
  } catch (...) {
    KUIMessageDialog::report(current, atr_String::Format("The action could not be completed:\n%s", "unknown failure"));
  }
  applying = false;
  return done;
}

long KUIForm::cancel(FXObject*, FXSelector) {
  deactivate();
  return 1;
}

bool KUIForm::issueCommands() {
  deactivateIfNeeded();
  return true;
}

KUIDialog* KUIForm::getNextDialog(KUIDialog*) { return nullptr; }

bool KUIForm::keepsClosedDialogs() const { return false; }

void KUIForm::deactivateIfNeeded() {
  if (!applying) deactivate();
}

void KUIForm::destroyDialogs() {
  std::vector<KUIDialog*> doomed;
  // The members are emptied before anything is deleted, so a dialog that signs off through
  // dialogGone while it dies cannot disturb the loop.
  doomed.swap(dialogs);
  current = nullptr;
  active = false;
  for (KUIDialog* d : doomed) delete d;
}

void KUIForm::dialogGone(KUIDialog* dialog) {
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), dialog), dialogs.end());
  if (current == dialog) {
    current = nullptr;
    active = false;
  }
}

void KUIForm::disposeClosedDialogs(KUIDialog* keep) {
  // Collected first, because dialogGone erases from the list being walked here.
  std::vector<KUIDialog*> doomed;
  for (KUIDialog* d : dialogs)
    if (d != keep && !d->shown()) doomed.push_back(d);
  for (KUIDialog* d : doomed) {
    dialogGone(d);
    delete d;
  }
}
