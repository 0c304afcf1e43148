// Times windows as a person sees them, from outside: from an action to the X
// server mapping a new top-level window, and to the window drawn whole. No
// program under test needs to cooperate: it watches the root window for
// MapNotify and, through the DAMAGE extension, for every drawing anywhere on
// the screen.
//
// "Drawn whole" is the last drawing before 300 ms without any, once the
// window is mapped and something has been drawn inside it. Rectangles at most 3 px wide are left
// aside: they are text carets blinking, which never settle.
//
//   bench_screentime start PROGRAM [ARGS...]  from starting the program; prints
//                                              "MAP DRAWN" in ms (the program
//                                              is then ended)
//   bench_screentime click                     from a left click at the pointer,
//                                              sent straight to the X server
//                                              (XTEST) to the next top-level
//                                              window that stays mapped; prints
//                                              "MAP DRAWN WINDOW-ID INSIDE", INSIDE
//                                              being the last drawing inside
//                                              that window (a desktop clock
//                                              ticking beside it left aside)
//   bench_screentime close WINDOW-ID           asks the window to close as a
//                                              window manager would, waits for
//                                              its unmap
//   bench_screentime key KEYS [map]            from keys pressed together
//                                              ("x", "ctrl+o"), sent straight
//                                              to the X server (XTEST), to the
//                                              first drawing wider than a caret
//                                              inside the window that has the
//                                              keyboard, or with
//                                              "map" to the next top-level
//                                              window mapped; prints ms
//
// With SCREENTIME_TRACE set it also lists every map and drawing on standard
// error, in ms from the start, to see what a window draws late.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

constexpr double kQuietMs = 300;
constexpr int kCaretWidth = 3;
constexpr double kGiveUpMs = 30000;

double nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void waitForEvents(Display* display, double untilMs) {
  if (XPending(display)) return;
  const double left = std::max(0.0, untilMs - nowMs());
  fd_set fds;
  FD_ZERO(&fds);
  FD_SET(ConnectionNumber(display), &fds);
  timeval wait{long(left / 1000), long(left * 1000) % 1000000};
  select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &wait);
}

struct Seen {
  Window window = 0;       // the top-level window that stayed mapped
  double mapped = 0;       // when it was mapped
  double drawn = 0;        // the last drawing before the quiet
  double drawnInside = 0;  // the last drawing inside the window before the quiet
};

// Watches until a top-level window (one a window manager would manage: menus
// and tooltips do not count) is mapped and stays mapped, something has been
// drawn inside it, and the screen has been quiet for kQuietMs since both its
// map and the last drawing. A window unmapped or destroyed again meanwhile
// does not count (Qt replaces a window whose surface must change).
Seen watch(Display* display, int damageEvent, double startedMs) {
  static const bool trace = std::getenv("SCREENTIME_TRACE");
  Seen seen;
  XRectangle area{};  // the window's place on the screen
  bool drawnInside = false;
  double lastDrawing = startedMs;
  double lastInside = startedMs;
  while (nowMs() < startedMs + kGiveUpMs) {
    const double settled = std::max(seen.mapped, lastDrawing) + kQuietMs;
    const bool waiting = seen.window && drawnInside;
    if (waiting && nowMs() >= settled) {
      seen.drawn = std::max(seen.mapped, lastDrawing);
      seen.drawnInside = std::max(seen.mapped, lastInside);
      return seen;
    }
    waitForEvents(display, waiting ? settled : startedMs + kGiveUpMs);
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damageEvent + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (damage.area.width <= kCaretWidth) continue;
        lastDrawing = nowMs();
        const bool inside = seen.window && damage.area.x < area.x + area.width &&
                            area.x < damage.area.x + damage.area.width &&
                            damage.area.y < area.y + area.height &&
                            area.y < damage.area.y + damage.area.height;
        if (inside) lastInside = lastDrawing;
        drawnInside = drawnInside || inside;
        if (trace)
          std::fprintf(stderr, "%8.1f drawn %dx%d+%d+%d\n", nowMs() - startedMs, damage.area.width,
                       damage.area.height, damage.area.x, damage.area.y);
      } else if (event.type == MapNotify && !event.xmap.override_redirect) {
        seen.window = event.xmap.window;
        seen.mapped = nowMs();
        drawnInside = false;
        lastInside = startedMs;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, seen.window, &attributes))
          area = {short(attributes.x), short(attributes.y), ushort(attributes.width),
                  ushort(attributes.height)};
        if (trace)
          std::fprintf(stderr, "%8.1f mapped 0x%lx %dx%d+%d+%d\n", nowMs() - startedMs, seen.window,
                       area.width, area.height, area.x, area.y);
      } else if ((event.type == UnmapNotify && event.xunmap.window == seen.window) ||
                 (event.type == DestroyNotify && event.xdestroywindow.window == seen.window)) {
        seen.window = 0;
      }
    }
  }
  return {};
}

pid_t spawn(char** argv) {
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
    std::perror(argv[0]);
    std::exit(2);
  }
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s start PROGRAM... | click | close WINDOW-ID | key KEYS [map]\n",
                 argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  int damageEvent = 0, damageError = 0, xtest = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
      !XTestQueryExtension(display, &xtest, &xtest, &xtest, &xtest)) {
    std::fprintf(stderr, "the X server lacks DAMAGE or XTEST\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  // Drawing into any window is drawing into the root window's area.
  XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);

  const char* mode = argv[1];
  if (!std::strcmp(mode, "start") && argc > 2) {
    const double started = nowMs();
    const pid_t pid = spawn(argv + 2);
    const Seen seen = watch(display, damageEvent, started);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!seen.window) return 1;
    std::printf("%.2f %.2f\n", seen.mapped - started, seen.drawn - started);
    return 0;
  }
  if (!std::strcmp(mode, "click")) {
    const double started = nowMs();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    const Seen seen = watch(display, damageEvent, started);
    if (!seen.window) return 1;
    std::printf("%.2f %.2f %lu %.2f\n", seen.mapped - started, seen.drawn - started, seen.window,
                seen.drawnInside - started);
    return 0;
  }
  if (!std::strcmp(mode, "close") && argc > 2) {
    const Window window = std::strtoul(argv[2], nullptr, 0);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
    const double deadline = nowMs() + 10000;
    while (nowMs() < deadline) {
      waitForEvents(display, deadline);
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if ((event.type == UnmapNotify && event.xunmap.window == window) ||
            (event.type == DestroyNotify && event.xdestroywindow.window == window))
          return 0;
      }
    }
    return 1;
  }
  if (!std::strcmp(mode, "key") && argc > 2) {
    const bool map = argc > 3 && !std::strcmp(argv[3], "map");
    KeyCode codes[4];
    int count = 0;
    for (char* name = std::strtok(argv[2], "+"); name && count < 4;
         name = std::strtok(nullptr, "+")) {
      const KeySym sym = !std::strcmp(name, "ctrl")    ? XK_Control_L
                         : !std::strcmp(name, "shift") ? XK_Shift_L
                                                       : XStringToKeysym(name);
      codes[count++] = XKeysymToKeycode(display, sym);
    }
    // Only drawing inside the window with the keyboard counts (a clock
    // elsewhere ticks), and none from before the keys.
    Window focus = 0, child = 0;
    int revert = 0, x = 0, y = 0;
    XGetInputFocus(display, &focus, &revert);
    XWindowAttributes attributes{};
    if (focus > PointerRoot) XGetWindowAttributes(display, focus, &attributes);
    XTranslateCoordinates(display, focus > PointerRoot ? focus : root, root, 0, 0, &x, &y, &child);
    XSync(display, False);
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
    }
    const double started = nowMs();
    for (int i = 0; i < count; ++i) XTestFakeKeyEvent(display, codes[i], True, CurrentTime);
    for (int i = count; i-- > 0;) XTestFakeKeyEvent(display, codes[i], False, CurrentTime);
    XFlush(display);
    while (nowMs() < started + kGiveUpMs) {
      waitForEvents(display, started + kGiveUpMs);
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        const auto& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
        const bool drawn =
            event.type == damageEvent + XDamageNotify && area.width > kCaretWidth &&
            (attributes.width == 0 || (area.x < x + attributes.width && x < area.x + area.width &&
                                       area.y < y + attributes.height && y < area.y + area.height));
        const bool mapped = event.type == MapNotify && !event.xmap.override_redirect;
        if (map ? mapped : drawn) {
          std::printf("%.2f\n", nowMs() - started);
          return 0;
        }
      }
    }
    return 1;
  }
  std::fprintf(stderr, "unknown mode %s\n", mode);
  return 2;
}
