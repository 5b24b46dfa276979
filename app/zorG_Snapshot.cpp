#include "zorG_Snapshot.h"

#include <FXPNGImage.h>

bool zorG_Snapshot::write(FXApp* app, FXWindow* window, const std::string& path, std::string& error) {
  if (!window || !window->id() || !window->shown()) {
    error = "the window to picture is not shown";
    return false;
  }
  // Everything drawn first, so the grab sees the window as it is.
  app->runWhileEvents();
  app->repaint();
  app->flush(true);
  app->runWhileEvents();
  FXint w = window->getWidth(), h = window->getHeight();
  FXPNGImage image(app, nullptr, IMAGE_KEEP, w, h);
  image.create();
  {
    FXDCWindow dc(&image);
    dc.clipChildren(FALSE);
    dc.setFunction(BLT_SRC);
    dc.drawArea(window, 0, 0, w, h, 0, 0);
  }
  image.restore();
  FXFileStream out;
  if (!out.open(path.c_str(), FXStreamSave)) {
    error = "cannot write " + path;
    return false;
  }
  bool saved = image.savePixels(out);
  out.close();
  if (!saved) error = "cannot write " + path;
  return saved;
}
