// Start-up as the user sees it: the time from starting a program to its first top-level window
// being mapped on the X server, and to that window being first drawn (its first DAMAGE), on a
// steady clock. Windows are watched from the root window, so the program needs no change; it is
// killed once its window has been drawn.
//   map_timer PROGRAM [ARGS...]   prints "MAPPED_US DRAWN_US", microseconds from fork/exec
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

struct Instants {
  Clock::time_point mapped;
  Clock::time_point drawn;
};

// A window may be gone, or be input-only, by the time its damage is asked for: not an error here.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

// Every top-level window gets a damage record as it is created, before it can be drawn on; the
// first one mapped is the program's window, and its first damage is its first drawing. Nothing
// when `child` ends first or `deadline` passes.
std::optional<Instants> WaitForFirstDrawing(Display* display, int damage_event_base, Window root,
                                            pid_t child, Clock::time_point deadline) {
  pollfd x_connection{ConnectionNumber(display), POLLIN, 0};
  std::optional<Window> window;
  Instants instants;
  while (true) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        XFlush(display);
      } else if (event.type == MapNotify && event.xmap.event == root &&
                 !event.xmap.override_redirect && !window) {
        window = event.xmap.window;
        instants.mapped = Clock::now();
      } else if (event.type == damage_event_base + XDamageNotify && window &&
                 reinterpret_cast<XDamageNotifyEvent&>(event).drawable == *window) {
        instants.drawn = Clock::now();
        return instants;
      }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || waitpid(child, nullptr, WNOHANG) == child) {
      return std::nullopt;
    }
    poll(&x_connection, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
  }
}

long long MicrosecondsFrom(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: map_timer PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "map_timer: cannot open the display\n");
    return 1;
  }
  int damage_event_base = 0;
  int damage_error_base = 0;
  if (!XDamageQueryExtension(display, &damage_event_base, &damage_error_base)) {
    std::fprintf(stderr, "map_timer: the X server has no DAMAGE extension\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point started = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    execv(argv[1], argv + 1);
    _exit(127);
  }
  const std::optional<Instants> instants = WaitForFirstDrawing(
      display, damage_event_base, root, child, started + std::chrono::seconds(30));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  XCloseDisplay(display);
  if (!instants) {
    std::fprintf(stderr, "map_timer: %s drew no window\n", argv[1]);
    return 1;
  }
  std::printf("%lld %lld\n", MicrosecondsFrom(started, instants->mapped),
              MicrosecondsFrom(started, instants->drawn));
  return 0;
}
