#include "zorG_Snapshot.h"

#include "toolkit/KUIApp.h"

#include <FXPNGImage.h>

namespace {
bool popupShown(FXApp* app) {
  for (FXWindow* w = app->getRootWindow()->getFirst(); w; w = w->getNext())
    if (w->shown() && dynamic_cast<FXPopup*>(w)) return true;
  return false;
}
}

bool zorG_Snapshot::write(KUIApp* app, FXWindow* window, const std::string& path, std::string& error) {
  if (!window || !window->id() || !window->shown()) {
    error = "the window to picture is not shown";
    return false;
  }
  // Everything drawn first, so the grab sees the window as it is.
  app->drainEvents();
  app->flush(true);
  app->drainEvents();
  FXint w = window->getWidth(), h = window->getHeight();
  FXPNGImage image(app, nullptr, IMAGE_KEEP, w, h);
  image.create();
  {
    FXDCWindow dc(&image);
    dc.clipChildren(FALSE);
    dc.setFunction(BLT_SRC);
    // An open menu (a popup saving what is under it) is only seen on the screen itself.
    if (popupShown(app)) {
      FXint rx = 0, ry = 0;
      window->translateCoordinatesTo(rx, ry, app->getRootWindow(), 0, 0);
      dc.drawArea(app->getRootWindow(), rx, ry, w, h, 0, 0);
    } else {
      dc.drawArea(window, 0, 0, w, h, 0, 0);
    }
  }
  image.restore();
  FXFileStream out;
  if (!out.open(path.c_str(), FXStreamSave)) {
    error = "cannot write " + path;
    return false;
  }
  bool saved = image.savePixels(out);
  saved = out.close() && saved;  // what is still buffered fails only here
  if (!saved) error = "cannot write " + path;
  return saved;
}
