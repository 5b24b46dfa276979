#ifndef ZORG_SNAPSHOT_H
#define ZORG_SNAPSHOT_H

#include <fx.h>

#include <string>

class KUIApp;

// PNG pictures of shown top windows, grabbed from the screen the way FOX's ShutterBug does.
class zorG_Snapshot {
public:
  // Writes a picture of window (which must be shown and not covered) to path; false with
  // the reason in error when that cannot be done.
  static bool write(KUIApp* app, FXWindow* window, const std::string& path, std::string& error);
};

#endif
