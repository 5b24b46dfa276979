/*
 * Turns dialog events into traffic log lines, passing over dialogs without a message kind.
 */
#include "zorG_DialogLog.h"
#include "zorC_TrafficLog.h"

#include "toolkit/KUIDialog.h"

zorG_DialogLog::zorG_DialogLog(zorC_TrafficLog& l) : log(l) {}

void zorG_DialogLog::dialogShown(KUIDialog& dialog) {
  if (const char* kind = dialog.getMessageKind()) log.add(zorC_TrafficLog::messageLine(kind, dialog.getMessageText().text()));
}

// A press of one of a message's buttons answers it.
void zorG_DialogLog::buttonPressed(FXWindow* button) {
  // A window that is not an FXButton, or whose shell is no KUIDialog, casts to null and logs
  // nothing.
  const KUIDialog* dialog = dynamic_cast<const KUIDialog*>(button->getShell());
  const FXButton* pressed = dynamic_cast<const FXButton*>(button);
  if (dialog && pressed && dialog->getMessageKind()) log.add(zorC_TrafficLog::answerLine(pressed->getText().text()));
}
