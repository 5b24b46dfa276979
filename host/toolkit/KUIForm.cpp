#include "toolkit/KUIForm.h"
#include "automation/KUIActionRecorder.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIGuiObjectManager.h"

#include <algorithm>
#include <cstdio>
#include <exception>

FXDEFMAP(KUIForm) KUIFormMap[] = {
    FXMAPFUNC(SEL_COMMAND, 0, KUIForm::onCmdActivate),
};

FXIMPLEMENT_ABSTRACT(KUIForm, KUIGuiMode, KUIFormMap, ARRAYNUMBER(KUIFormMap))

KUIForm::KUIForm() = default;

KUIForm::KUIForm(KUIGuiObjectManager* o) : owner(o) {
  if (owner) owner->addForm(this);
}

KUIForm::~KUIForm() {
  destroyDialogs();
  if (owner) owner->removeForm(this);
}

long KUIForm::onCmdActivate(FXObject* sender, FXSelector, void*) {
  KUIActionRecorder::notify(sender, KUIActionRecorder::ACTIVATE);
  activate();
  return 1;
}

void KUIForm::activate() {
  try {
    if (active && current && current->shown()) {
      current->raise();
      return;
    }
    KUIDialog* dialog = createFirstDialog();
    if (!keepsClosedDialogs()) disposeClosedDialogs(dialog);
    if (!dialog) return;
    if (std::find(dialogs.begin(), dialogs.end(), dialog) == dialogs.end()) dialogs.push_back(dialog);
    current = dialog;
    active = true;
    if (!dialog->id()) dialog->create();
    dialog->show();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: activation failed: %s\n", getClassName(), e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: activation failed\n", getClassName());
  }
}

void KUIForm::deactivate() {
  active = false;
  if (current && current->shown()) current->hide();
}

bool KUIForm::commit(KUIDialog*, bool apply) {
  applying = apply;
  bool done = false;
  try {
    done = issueCommands();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: commit failed: %s\n", getClassName(), e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: commit failed\n", getClassName());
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
  doomed.swap(dialogs);
  current = nullptr;
  active = false;
  for (KUIDialog* d : doomed) delete d;
}

void KUIForm::disposeClosedDialogs(KUIDialog* keep) {
  for (auto it = dialogs.begin(); it != dialogs.end();) {
    KUIDialog* d = *it;
    if (d != keep && !d->shown()) {
      it = dialogs.erase(it);
      if (current == d) current = nullptr;
      delete d;
    } else {
      ++it;
    }
  }
}
