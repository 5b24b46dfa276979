#ifndef INSTALLERLOG_H
#define INSTALLERLOG_H

#include "modes/mmgG_ModeInstaller.h"

#include <string>
#include <vector>

// Records what the mode manager's installers report while it lives: "destroy edtK_EditNode".
class InstallerLog {
public:
  InstallerLog() {
    mmgG_ModeInstaller::SetObserver([this](mmgG_ModeInstaller::Event e, const mmgG_ModeInstaller& i) {
      static const char* const names[] = {"construct", "start", "activate", "deactivate", "destroy"};
      lines.push_back(std::string(names[e]) + " " + i.Name().Str());
      if (onEvent) onEvent(e, i);
    });
  }
  ~InstallerLog() { mmgG_ModeInstaller::SetObserver(nullptr); }
  // The names of the installers that reported event, in order.
  std::vector<std::string> of(const char* event) const {
    std::vector<std::string> out;
    std::string prefix = std::string(event) + " ";
    for (const std::string& l : lines)
      if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l.substr(prefix.size()));
    return out;
  }
  std::vector<std::string> lines;
  std::function<void(mmgG_ModeInstaller::Event, const mmgG_ModeInstaller&)> onEvent;
};

#endif
