#ifndef ZORG_SNAPSHOT_H
#define ZORG_SNAPSHOT_H

#include <fx.h>

#include <string>
#include <vector>

class KUIApp;

// PNG pictures of shown top windows, grabbed from the screen the way FOX's ShutterBug does,
// with the 3D views in them as they draw themselves at that moment.
class zorG_Snapshot {
public:
  // Writes a picture of window (which must be shown and not covered) to path; false with
  // the reason in error when that cannot be done. Each 3D view in it draws a frame for the
  // picture, which shows that frame (but where a menu or a tooltip covers the view).
  static bool write(KUIApp* app, FXWindow* window, const std::string& path, std::string& error);
  // Writes a picture of w x h pixels given as RGB rows, top row first (a frame a GL view drew
  // and read back, whatever covers it on the screen).
  static bool writePixels(KUIApp* app, const std::vector<unsigned char>& rgb, FXint w, FXint h, const std::string& path,
                          std::string& error);
};

#endif
