// The one format of every line the program prints for a failure: its name first, then the
// message on one line with control characters shown escaped, written to stderr in one write.
#pragma once

#include <string>
#include <string_view>

namespace quenwick::runtime {

inline constexpr std::string_view kProgramName = "quenwick-valve";

// `text` as it can be shown on one line of a terminal: a backslash becomes "\\", a line break,
// carriage return or tab "\n", "\r", "\t", any other control character (C0, DEL, C1) and every
// byte that is not part of valid UTF-8 "\xHH". Other UTF-8 characters pass unchanged.
std::string EscapeForOneLine(std::string_view text);

// "quenwick-valve: <message>\n" with the message escaped; line breaks that end the message are
// dropped first, as they only end the line.
std::string FailureLine(std::string_view message);

// Writes FailureLine(message) to `descriptor` in a single write, so that it is never split or
// mixed with other output; a failing write is ignored, as there is nowhere else to report it.
void WriteFailureLine(std::string_view message, int descriptor = 2);

}  // namespace quenwick::runtime
