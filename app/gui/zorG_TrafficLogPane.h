#ifndef ZORG_TRAFFICLOGPANE_H
#define ZORG_TRAFFICLOGPANE_H

#include <fx.h>

#include <string>

// The traffic log as the person sees it: read-only text, one event per line, scrolled to
// the newest. It holds at most the newest mostLines lines (0: no bound); the full log is
// the --log file's.
class zorG_TrafficLogPane : public FXText {
  FXDECLARE(zorG_TrafficLogPane)
public:
  explicit zorG_TrafficLogPane(FXComposite* parent, size_t mostLines = 10000);

  void appendLine(const std::string& line);
  // The lines the pane holds now.
  size_t heldLines() const { return held; }

protected:
  zorG_TrafficLogPane() = default;

private:
  size_t mostLines = 0;
  size_t held = 0;
};

#endif
