#ifndef ZORG_TRAFFICLOGPANE_H
#define ZORG_TRAFFICLOGPANE_H

#include <fx.h>

#include <string>

// The traffic log as the person sees it: read-only text, one event per line, scrolled to
// the newest.
class zorG_TrafficLogPane : public FXText {
  FXDECLARE(zorG_TrafficLogPane)
public:
  explicit zorG_TrafficLogPane(FXComposite* parent);

  void appendLine(const std::string& line);

protected:
  zorG_TrafficLogPane() = default;
};

#endif
