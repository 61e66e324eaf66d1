// One line per error, written in a single call so that it is never split.
#include "runtime/error_report.h"

#include <string>

namespace quenwick::runtime {

void ReportHandlerError(std::ostream& out, std::string_view handler, std::string_view what) {
  std::string line = "Quenwick_Valve.";
  line += handler;
  line += ": ";
  for (const char c : what) {
    line += (c == '\n' || c == '\r') ? ' ' : c;
  }
  line += '\n';
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.flush();
}

}  // namespace quenwick::runtime
