// How an error that leaves a handler is reported: one failure line naming the handler and the
// error.
#pragma once

#include <ostream>
#include <string_view>

namespace quenwick::runtime {

// Writes "quenwick-valve: Quenwick_Valve.<handler>: <what>" as one failure line (see
// failure_line.h) to `out`.
void ReportHandlerError(std::ostream& out, std::string_view handler, std::string_view what);

}  // namespace quenwick::runtime
