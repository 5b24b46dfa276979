#include "zorG_Snapshot.h"
#include "zorG_MeshView3D.h"

#include "toolkit/KUIApp.h"

#include <FXPNGImage.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {
bool popupShown(FXApp* app) {
  for (FXWindow* w = app->getRootWindow()->getFirst(); w; w = w->getNext())
    if (w->shown() && dynamic_cast<FXPopup*>(w)) return true;
  return false;
}

void findViews(FXWindow* parent, std::vector<zorG_MeshView3D*>& out) {
  for (FXWindow* w = parent->getFirst(); w; w = w->getNext()) {
    if (!w->shown()) continue;
    if (auto* view = dynamic_cast<zorG_MeshView3D*>(w))
      out.push_back(view);
    else
      findViews(w, out);
  }
}

// The 3D views of window drawn now and read back into the picture, but where a menu or a
// tooltip is over them: what X gives of a GL window may be an older frame, or none (a view
// that has drawn once only comes out black from Mesa's software GL under Xvfb).
void drawViewsInto(FXApp* app, FXWindow* window, FXPNGImage& image) {
  std::vector<zorG_MeshView3D*> views;
  findViews(window, views);
  if (views.empty()) return;
  struct Cover {
    FXint x, y, w, h;
  };
  std::vector<Cover> covers;
  FXint wx = 0, wy = 0;
  window->translateCoordinatesTo(wx, wy, app->getRootWindow(), 0, 0);
  for (FXWindow* w = app->getRootWindow()->getFirst(); w; w = w->getNext())
    if (w->shown() && (dynamic_cast<FXPopup*>(w) || dynamic_cast<FXToolTip*>(w)))
      covers.push_back({w->getX() - wx, w->getY() - wy, w->getWidth(), w->getHeight()});
  FXColor* data = image.getData();
  const FXint W = image.getWidth(), H = image.getHeight();
  for (zorG_MeshView3D* view : views) {
    std::vector<unsigned char> rgb;
    view->renderFrame(&rgb);
    const FXint vw = view->getWidth(), vh = view->getHeight();
    if (rgb.size() != (size_t)vw * (size_t)vh * 3) continue;
    FXint ox = 0, oy = 0;
    view->translateCoordinatesTo(ox, oy, window, 0, 0);
    for (FXint y = 0; y < vh; ++y) {
      const FXint py = oy + y;
      if (py < 0 || py >= H) continue;
      for (FXint x = 0; x < vw; ++x) {
        const FXint px = ox + x;
        if (px < 0 || px >= W) continue;
        bool covered = false;
        for (const Cover& c : covers)
          covered = covered || (px >= c.x && px < c.x + c.w && py >= c.y && py < c.y + c.h);
        if (covered) continue;
        const unsigned char* p = &rgb[((size_t)y * vw + x) * 3];
        data[(size_t)py * W + px] = FXRGB(p[0], p[1], p[2]);
      }
    }
  }
}
}

namespace {
// False, with the system's reason in reason, when any of it fails.
bool writeAll(FILE* file, const FXuchar* bytes, size_t length, int& reason) {
  errno = 0;
  bool written = std::fwrite(bytes, 1, length, file) == length;
  written = std::fflush(file) == 0 && written;
  if (!written && errno) reason = errno;
  const bool closed = std::fclose(file) == 0;
  if (!closed && written && errno) reason = errno;
  return closed && written;
}

// Into a file of its own beside the picture, which takes the picture's name only once it is
// whole: a failed write leaves no cut or empty picture, and an older one stays as it was. A
// name that is no plain file (a device) is written as it is; a link, where it leads.
bool save(const std::string& path, const FXuchar* bytes, size_t length, int& reason) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) reason = errno;
    return file && writeAll(file, bytes, length, reason);
  }
  std::string target = path;
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  std::string temporary = target + ".partXXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  int descriptor = ::mkstemp(name.data());
  if (descriptor < 0) {
    reason = errno;
    return false;
  }
  temporary = name.data();
  bool saved = false;
  if (FILE* file = ::fdopen(descriptor, "wb")) {
    saved = writeAll(file, bytes, length, reason);
  } else {
    reason = errno;
    ::close(descriptor);
  }
  // mkstemp makes the file for its owner only; the picture gets what a new file gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (saved && ::chmod(temporary.c_str(), 0666 & ~mask) != 0) {
    reason = errno;
    saved = false;
  }
  if (saved && std::rename(temporary.c_str(), target.c_str()) != 0) {
    reason = errno;
    saved = false;
  }
  if (!saved) std::remove(temporary.c_str());
  return saved;
}
}

namespace {
bool encodeAndSave(FXPNGImage& image, const std::string& path, std::string& error) {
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
  int reason = EIO;
  bool saved = encoded && save(path, bytes, static_cast<size_t>(length), reason);
  FXFREE(&bytes);
  if (!saved) error = "cannot write " + path + ": " + std::strerror(reason);
  return saved;
}
}

bool zorG_Snapshot::writePixels(KUIApp* app, const std::vector<unsigned char>& rgb, FXint w, FXint h,
                                const std::string& path, std::string& error) {
  if (w <= 0 || h <= 0 || rgb.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 3) {
    error = "there is no picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels to write";
    return false;
  }
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  FXColor* data = nullptr;
  if (!FXMALLOC(&data, FXColor, n)) {
    error = "cannot write " + path + ": " + std::strerror(ENOMEM);
    return false;
  }
  for (size_t i = 0; i < n; ++i) data[i] = FXRGB(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  FXPNGImage image(app, nullptr, IMAGE_KEEP, 1, 1);
  image.setData(data, IMAGE_OWNED | IMAGE_KEEP, w, h);  // the image frees data
  return encodeAndSave(image, path, error);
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
  drawViewsInto(app, window, image);
  return encodeAndSave(image, path, error);
}
