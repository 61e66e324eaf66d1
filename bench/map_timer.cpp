// Start-up as the user sees it: the time from starting a program to its first top-level window
// being mapped on the X server, on a steady clock. The map is watched on the root window, so
// the program needs no change; it is killed once its window is up.
//   map_timer PROGRAM [ARGS...]   prints the microseconds from fork/exec to MapNotify
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the first MapNotify of a child of the root window; false when `child` ends first
// or `deadline` passes.
bool WaitForTopLevelMap(Display* display, Window root, pid_t child, Clock::time_point deadline) {
  pollfd x_connection{ConnectionNumber(display), POLLIN, 0};
  while (true) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
        return true;
      }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || waitpid(child, nullptr, WNOHANG) == child) {
      return false;
    }
    poll(&x_connection, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
  }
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
  const bool mapped = WaitForTopLevelMap(display, root, child, started + std::chrono::seconds(30));
  const Clock::time_point seen = Clock::now();
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  XCloseDisplay(display);
  if (!mapped) {
    std::fprintf(stderr, "map_timer: %s mapped no window\n", argv[1]);
    return 1;
  }
  std::printf("%lld\n",
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::microseconds>(seen - started).count()));
  return 0;
}
