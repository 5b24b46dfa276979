#ifndef ZORG_DIALOGLOG_H
#define ZORG_DIALOGLOG_H

#include "toolkit/KUIObserver.h"

class zorC_TrafficLog;

// Writes into the traffic log what the toolkit's message dialogs tell the user and how the
// user answers them ("message warning ...", "message answer No"), as the application's
// observer: add it to the KUIApp for as long as the log should hear them.
class zorG_DialogLog : public KUIObserver {
public:
  explicit zorG_DialogLog(zorC_TrafficLog& log);

  void dialogShown(KUIDialog& dialog) override;
  void messageAnswered(KUIMessageDialog& dialog) override;

private:
  zorC_TrafficLog& log;
};

#endif
