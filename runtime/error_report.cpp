// One line per error, written in a single call so that it is never split.
#include "runtime/error_report.h"

#include <string>

#include "runtime/failure_line.h"

namespace quenwick::runtime {

void ReportHandlerError(std::ostream& out, std::string_view handler, std::string_view what) {
  std::string message = "Quenwick_Valve.";
  message += handler;
  message += ": ";
  message += what;
  const std::string line = FailureLine(message);
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.flush();
}

}  // namespace quenwick::runtime
