#include "zorG_DialogLog.h"
#include "zorC_TrafficLog.h"

#include "toolkit/KUIMessageDialog.h"

zorG_DialogLog::zorG_DialogLog(zorC_TrafficLog& l) : log(l) {}

void zorG_DialogLog::dialogShown(KUIDialog& dialog) {
  const KUIMessageDialog* message = dynamic_cast<const KUIMessageDialog*>(&dialog);
  if (!message) return;
  log.add(zorC_TrafficLog::messageLine(message->getKind() == KUIMessageDialog::KIND_ERROR ? "error" : "warning",
                                       message->getText().text()));
}

void zorG_DialogLog::messageAnswered(KUIMessageDialog& dialog) {
  FXButton* button = dialog.getActionButton(dialog.getAnswer());
  log.add(zorC_TrafficLog::answerLine(button ? button->getText().text() : "?"));
}
