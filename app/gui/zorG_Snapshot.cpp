#include "zorG_Snapshot.h"

#include "toolkit/KUIApp.h"

#include <FXPNGImage.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
  // FOX's file stream does not report a failed write of its last, buffered block (a full
  // disk with a small picture passes for success), so the picture is made in memory and
  // written here, where every failure is seen.
  FXMemoryStream memory;
  memory.open(FXStreamSave, nullptr);
  const bool encoded = image.savePixels(memory);
  const FXlong length = memory.position();
  FXuchar* bytes = nullptr;
  FXuval capacity = 0;
  memory.takeBuffer(bytes, capacity);
  memory.close();
  bool saved = false;
  int reason = encoded ? 0 : EIO;
  if (encoded) {
    errno = 0;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
      saved = std::fwrite(bytes, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
      saved = std::fflush(file) == 0 && saved;
      if (!saved) reason = errno;
      saved = std::fclose(file) == 0 && saved;
      if (!saved && !reason) reason = errno;
      struct stat info;
      // No cut picture is left behind (a device or a link stays as it is).
      if (!saved && lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) std::remove(path.c_str());
    } else {
      reason = errno;
    }
  }
  FXFREE(&bytes);
  if (!saved) error = "cannot write " + path + ": " + std::strerror(reason ? reason : EIO);
  return saved;
}
