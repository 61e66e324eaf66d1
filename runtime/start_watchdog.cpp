// The watchdog's thread sleeps until the limit or until disarmed, whichever comes first.
#include "runtime/start_watchdog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "runtime/failure_line.h"

namespace quenwick::runtime {

StartWatchdog::StartWatchdog(std::chrono::milliseconds limit)
    : stderr_copy_(::fcntl(2, F_DUPFD_CLOEXEC, 3)) {
  try {
    // The thread uses `this`; Disarm, which the destructor calls, joins it before the members go
    // away.
    watcher_ = std::thread([this, limit] { Watch(limit); });
  } catch (const std::system_error&) {
    // Only a thread limit gets here; the program itself can still run.
  }
}

StartWatchdog::~StartWatchdog() {
  Disarm();
  if (stderr_copy_ >= 0) {
    ::close(stderr_copy_);
  }
}

void StartWatchdog::Waiting(std::string what) {
  const std::lock_guard lock(mutex_);
  waiting_for_ = std::move(what);
}

void StartWatchdog::Disarm() {
  {
    const std::lock_guard lock(mutex_);
    // The flag is set under the lock, so the wait's predicate sees it whether the notify comes
    // before or during the wait.
    disarmed_ = true;
  }
  disarmed_changed_.notify_one();
  if (watcher_.joinable()) {
    watcher_.join();
  }
}

void StartWatchdog::Watch(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // This is true when disarmed before the limit; the predicate also absorbs spurious wake-ups.
  if (disarmed_changed_.wait_for(lock, limit, [this] { return disarmed_; })) {
    return;
  }
  // The limit is truncated to whole seconds: 1500 ms reports "1 s".
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
  std::string message = "the window was not shown within " + std::to_string(seconds) + " s";
  if (!waiting_for_.empty()) {
    message += "; waiting for " + waiting_for_;
  }
  WriteFailureLine(message, stderr_copy_ >= 0 ? stderr_copy_ : 2);
  std::_Exit(1);
}

}  // namespace quenwick::runtime
