// Showing the window under the start watchdog: it knows what showing waits for, and stops
// watching once the window is on screen.
#pragma once

#include <optional>
#include <string>

#include "runtime/form_window.h"
#include "runtime/start_watchdog.h"

namespace quenwick::runtime {

// Shows `window` and disarms `watchdog` when the window is first exposed. Showing connects the
// toolkit's accessibility bridge to `session_bus`, when there is one.
void ShowWatched(FormWindow& window, StartWatchdog& watchdog,
                 const std::optional<std::string>& session_bus);

}  // namespace quenwick::runtime
