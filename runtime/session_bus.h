// Which session bus the toolkit may use: the one the session names, or none at all, never one
// started for the program (the accessibility bridge connects to the session bus when the window
// is first shown, and without a bus named the bus library would launch a daemon that outlives
// the program).
#pragma once

#include <optional>
#include <string>

namespace quenwick::runtime {

// What the environment says about the session bus.
struct BusEnvironment {
  std::optional<std::string> bus_address;  // DBUS_SESSION_BUS_ADDRESS
  std::optional<std::string> runtime_dir;  // XDG_RUNTIME_DIR
  bool runtime_dir_has_own_bus = false;    // $XDG_RUNTIME_DIR/bus is a socket of this user
};

// The address of the session bus that exists for this session, or nothing when there is none:
// DBUS_SESSION_BUS_ADDRESS when set, else the bus socket in XDG_RUNTIME_DIR, as the bus library
// itself looks them up.
std::optional<std::string> ExistingSessionBus(const BusEnvironment& environment);

// The address under which the bus library finds no bus and starts none: no transport has this
// name, so every connection fails at once and quietly.
inline constexpr const char* kNoBusAddress = "disabled:";

// Reads the environment and, when no session bus exists, sets DBUS_SESSION_BUS_ADDRESS to
// kNoBusAddress. Returns the existing bus's address, to say what the start waits for. Call it
// before any other thread runs.
std::optional<std::string> SettleSessionBus();

}  // namespace quenwick::runtime
