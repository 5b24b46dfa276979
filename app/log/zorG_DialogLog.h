#ifndef ZORG_DIALOGLOG_H
#define ZORG_DIALOGLOG_H

#include "toolkit/KUIObserver.h"

class zorC_TrafficLog;

// Writes into the traffic log every message a dialog shows the user and how the user answers
// it: a message dialog's error or warning, the offset dialogs' sharp-edge warning and
// zero-thickness note ("message warning ...", then the button pressed, "message answer
// Continue"). It is the application's observer: add it to the KUIApp for as long as the log
// should hear them. Dialogs of entries (KUIDialog::getMessageKind null) are not written.
class zorG_DialogLog : public KUIObserver {
public:
  explicit zorG_DialogLog(zorC_TrafficLog& log);

  void dialogShown(KUIDialog& dialog) override;
  void buttonPressed(FXWindow* button) override;

private:
  zorC_TrafficLog& log;
};

#endif
