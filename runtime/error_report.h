// How an error that leaves a handler is reported: one line naming the handler and the error.
#pragma once

#include <ostream>
#include <string_view>

namespace quenwick::runtime {

// Writes "Quenwick_Valve.<handler>: <what>" as one line, line breaks in `what` made spaces.
void ReportHandlerError(std::ostream& out, std::string_view handler, std::string_view what);

}  // namespace quenwick::runtime
