// How many more threads the process may start before the user's limit on tasks (RLIMIT_NPROC)
// refuses one: that limit counts every thread of every process of the user.
#pragma once

#include <cstddef>
#include <string_view>

namespace quenwick::runtime {

// Where no limit applies.
inline constexpr std::size_t kNoThreadLimit = ~std::size_t{0};

// The number of tasks on the whole system, from the text of /proc/loadavg
// ("0.10 0.20 0.30 RUNNING/TOTAL LAST_PID"); 0 where the text has none.
std::size_t SystemTasks(std::string_view loadavg);

// A process's real user id and number of threads, from the text of its /proc/PID/status.
struct ProcessTasks {
  bool read = false;
  unsigned long real_uid = 0;
  std::size_t threads = 0;
};
ProcessTasks TasksOfProcess(std::string_view status);

// Threads this process may still start, or kNoThreadLimit. Cheap where the limit is far beyond
// every task on the system; otherwise it counts the user's tasks in /proc.
std::size_t RoomForThreads();

}  // namespace quenwick::runtime
