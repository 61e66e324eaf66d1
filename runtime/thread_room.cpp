// The room left under RLIMIT_NPROC, read from /proc: the kernel counts the tasks of the real
// user id, and exempts root.
#include "runtime/thread_room.h"

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace quenwick::runtime {
namespace {

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The number at the start of `text`, after blanks; false where there is none.
template <typename Number>
bool LeadingNumber(std::string_view text, Number& number) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    return false;
  }
  const char* first = text.data() + start;
  return std::from_chars(first, text.data() + text.size(), number).ec == std::errc{};
}

// The value of the line "`key`:\t..." in a /proc status text, or an empty view.
std::string_view StatusValue(std::string_view status, std::string_view key) {
  for (std::size_t at = 0; at < status.size();) {
    const std::size_t end = std::min(status.find('\n', at), status.size());
    const std::string_view line = status.substr(at, end - at);
    if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == ':') {
      return line.substr(key.size() + 1);
    }
    at = end + 1;
  }
  return {};
}

std::size_t TasksOfUser(unsigned long uid) {
  const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), &closedir);
  if (proc == nullptr) {
    return 0;
  }
  std::size_t tasks = 0;
  while (const dirent* entry = readdir(proc.get())) {
    const std::string_view name = entry->d_name;
    if (name.find_first_not_of("0123456789") != std::string_view::npos) {
      continue;
    }
    const ProcessTasks process = TasksOfProcess(FileText("/proc/" + std::string(name) + "/status"));
    if (process.read && process.real_uid == uid) {
      tasks += process.threads;
    }
  }
  return tasks;
}

}  // namespace

std::size_t SystemTasks(std::string_view loadavg) {
  const std::size_t slash = loadavg.find('/');
  std::size_t tasks = 0;
  if (slash == std::string_view::npos || !LeadingNumber(loadavg.substr(slash + 1), tasks)) {
    return 0;
  }
  return tasks;
}

ProcessTasks TasksOfProcess(std::string_view status) {
  ProcessTasks process;
  process.read = LeadingNumber(StatusValue(status, "Uid"), process.real_uid) &&
                 LeadingNumber(StatusValue(status, "Threads"), process.threads);
  return process;
}

std::size_t RoomForThreads() {
  rlimit limit{};
  if (getuid() == 0 || getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return kNoThreadLimit;
  }
  const std::size_t allowed = limit.rlim_cur;
  const std::size_t on_system = SystemTasks(FileText("/proc/loadavg"));
  // Far beyond every task there is: no need to count the user's own.
  if (on_system != 0 && on_system < allowed / 2) {
    return allowed - on_system;
  }
  const std::size_t own = TasksOfUser(getuid());
  return own < allowed ? allowed - own : 0;
}

}  // namespace quenwick::runtime
