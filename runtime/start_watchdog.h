// A start that never hangs silently: if the window is not on screen in time, one failure line
// says what the start was waiting for, and the program ends with status 1.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace quenwick::runtime {

// How long the start may take until the window is on screen.
inline constexpr std::chrono::seconds kStartLimit{15};

class StartWatchdog {
 public:
  // Starts watching. Without a thread to spare the start goes on unwatched.
  explicit StartWatchdog(std::chrono::milliseconds limit);
  ~StartWatchdog();
  StartWatchdog(const StartWatchdog&) = delete;
  StartWatchdog& operator=(const StartWatchdog&) = delete;

  // What the start waits for from now on, as the end of "waiting for ...".
  void Waiting(std::string what);

  // The window is on screen: stops watching.
  void Disarm();

 private:
  void Watch(std::chrono::milliseconds limit);

  std::mutex mutex_;
  std::condition_variable disarmed_changed_;
  bool disarmed_ = false;
  std::string waiting_for_;
  // The line goes where stderr was when watching began: the start may point descriptor 2
  // elsewhere for a while.
  int stderr_copy_ = -1;
  std::thread watcher_;
};

}  // namespace quenwick::runtime
