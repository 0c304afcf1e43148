// Times windows as a user sees them: from an action to the X server mapping
// a new top-level window. It watches the root window for MapNotify, so no
// program under test needs to cooperate.
//
//   bench_maptime start PROGRAM [ARGS...]  ms from starting the program to its
//                                           first top-level window being mapped
//                                           (the program is then ended)
//   bench_maptime click                     ms from a left click (xdotool, at
//                                           the pointer) to the next top-level
//                                           map of a window that stays;
//                                           prints "ms window-id"
//   bench_maptime close WINDOW-ID           asks the window to close as a
//                                           window manager would, waits for
//                                           its unmap
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

double nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Waits for the next map of a window a window manager would manage (menus
// and tooltips bypass it and do not count); returns its id.
Window waitForMap(Display* display, double deadlineMs) {
  while (nowMs() < deadlineMs) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) return event.xmap.window;
    }
    // The connection's socket tells when more events come.
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(display), &fds);
    timeval wait{0, 20000};
    select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &wait);
  }
  return 0;
}

// Like waitForMap, but a window that is destroyed or unmapped again within
// `settleMs` does not count (Qt replaces a window whose surface must change,
// for example when the web engine's OpenGL view joins it).
Window waitForLastingMap(Display* display, double deadlineMs, double settleMs, double* mappedAt) {
  Window window = 0;
  while (nowMs() < deadlineMs && !(window && nowMs() > *mappedAt + settleMs)) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) {
        window = event.xmap.window;
        *mappedAt = nowMs();
      } else if ((event.type == UnmapNotify && event.xunmap.window == window) ||
                 (event.type == DestroyNotify && event.xdestroywindow.window == window)) {
        window = 0;
      }
    }
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(display), &fds);
    timeval wait{0, 20000};
    select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &wait);
  }
  return window;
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
    std::fprintf(stderr, "usage: %s start PROGRAM... | click | close WINDOW-ID\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const char* mode = argv[1];
  if (!std::strcmp(mode, "start") && argc > 2) {
    const double started = nowMs();
    const pid_t pid = spawn(argv + 2);
    const Window window = waitForMap(display, started + 30000);
    const double elapsed = nowMs() - started;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!window) return 1;
    std::printf("%.2f\n", elapsed);
    return 0;
  }
  if (!std::strcmp(mode, "click")) {
    char xdotool[] = "xdotool", click[] = "click", one[] = "1";
    char* command[] = {xdotool, click, one, nullptr};
    const double started = nowMs();
    const pid_t pid = spawn(command);
    double mappedAt = 0;
    const Window window = waitForLastingMap(display, started + 30000, 1000, &mappedAt);
    const double elapsed = mappedAt - started;
    waitpid(pid, nullptr, 0);
    if (!window) return 1;
    std::printf("%.2f %lu\n", elapsed, window);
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
      XEvent event;
      XNextEvent(display, &event);
      if ((event.type == UnmapNotify && event.xunmap.window == window) ||
          (event.type == DestroyNotify && event.xdestroywindow.window == window))
        return 0;
    }
    return 1;
  }
  std::fprintf(stderr, "unknown mode %s\n", mode);
  return 2;
}
