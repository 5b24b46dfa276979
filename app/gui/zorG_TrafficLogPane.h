#ifndef ZORG_TRAFFICLOGPANE_H
#define ZORG_TRAFFICLOGPANE_H

#include <fx.h>

#include <deque>
#include <string>

// The traffic log as the person sees it: read-only text, one event per line (a message's on as
// many lines as its dialog showed it, with its quotes: zorC_TrafficLog::readableLine), scrolled
// to the newest. It holds at most the newest mostLines log lines (0: no bound); the full log,
// one line per event and escaped, is the --log file's.
class zorG_TrafficLogPane : public FXText {
  FXDECLARE(zorG_TrafficLogPane)
public:
  explicit zorG_TrafficLogPane(FXComposite* parent, size_t mostLines = 10000);

  void appendLine(const std::string& line);
  // The log lines the pane holds now.
  size_t heldLines() const { return shownLengths.size(); }

protected:
  zorG_TrafficLogPane() = default;

private:
  size_t mostLines = 0;
  std::deque<FXint> shownLengths;  // of each log line held, as shown, with its line break
};

#endif
