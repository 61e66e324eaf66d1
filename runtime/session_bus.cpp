// The session bus decision and its one effect on the environment.
#include "runtime/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace quenwick::runtime {
namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  return std::string(value);
}

// The bus library's own test: the path is a socket (not followed through a link) owned by us.
bool IsOwnSocket(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
         status.st_uid == ::getuid();
}

}  // namespace

std::optional<std::string> ExistingSessionBus(const BusEnvironment& environment) {
  if (environment.bus_address) {
    return environment.bus_address;
  }
  if (environment.runtime_dir && environment.runtime_dir_has_own_bus) {
    return "unix:path=" + *environment.runtime_dir + "/bus";
  }
  return std::nullopt;
}

std::optional<std::string> SettleSessionBus() {
  BusEnvironment environment{Variable("DBUS_SESSION_BUS_ADDRESS"), Variable("XDG_RUNTIME_DIR")};
  environment.runtime_dir_has_own_bus =
      environment.runtime_dir && IsOwnSocket(*environment.runtime_dir + "/bus");
  std::optional<std::string> existing = ExistingSessionBus(environment);
  if (!existing) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBusAddress, 1);
  }
  return existing;
}

}  // namespace quenwick::runtime
