// close_window TITLE: waits for a top-level window of that title to be mapped on the display,
// then asks it to close as a window manager's close box does (WM_PROTOCOLS, WM_DELETE_WINDOW),
// and exits. It prints "watching" once it hears of every window mapped, so that a caller can
// start the program after that line: it waits on the X server's events, never on the clock.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace {
// A window mapped and gone before its name is read (a tooltip, another program's popup) is
// not the one looked for: its BadWindow is no reason to stop.
int ignoreError(Display*, XErrorEvent*) { return 0; }
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: close_window TITLE\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "close_window: no display\n");
    return 2;
  }
  XSetErrorHandler(ignoreError);
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  std::printf("watching\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify) continue;
    char* name = nullptr;
    const bool match = XFetchName(display, event.xmap.window, &name) && name && std::strcmp(name, argv[1]) == 0;
    if (name) XFree(name);
    if (!match) continue;
    XEvent close;
    std::memset(&close, 0, sizeof close);
    close.xclient.type = ClientMessage;
    close.xclient.window = event.xmap.window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xmap.window, False, NoEventMask, &close);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
  }
}
