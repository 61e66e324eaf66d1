// Failure lines: escaping for one line of a terminal, the program's name, one write.
#include "runtime/failure_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace quenwick::runtime {
namespace {

// Length of the valid UTF-8 sequence of two or more bytes at the start of `text`, or 0.
std::size_t MultiByteLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  // The allowed range of the second byte excludes overlong forms, surrogates and code points
  // beyond U+10FFFF.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    low = lead == 0xe0 ? 0xa0 : 0x80;
    high = lead == 0xed ? 0x9f : 0xbf;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    low = lead == 0xf0 ? 0x90 : 0x80;
    high = lead == 0xf4 ? 0x8f : 0xbf;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) {
      return 0;
    }
  }
  return length;
}

void AppendHex(std::string& out, std::uint8_t byte) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xf];
}

}  // namespace

std::string EscapeForOneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c >= 0x20 && c < 0x7f) {
      out += c;
    } else {
      const std::size_t length = MultiByteLength(text.substr(i));
      // U+0080..U+009F, the C1 controls, are the two-byte sequences C2 80..C2 9F.
      const bool c1_control =
          length == 2 && c == '\xc2' && static_cast<std::uint8_t>(text[i + 1]) < 0xa0;
      if (length != 0 && !c1_control) {
        out += text.substr(i, length);
      } else {
        // C0 controls, DEL, C1 controls and bytes outside valid UTF-8.
        for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k) {
          AppendHex(out, static_cast<std::uint8_t>(text[i + k]));
        }
      }
      i += std::max<std::size_t>(length, 1);
      continue;
    }
    ++i;
  }
  return out;
}

std::string FailureLine(std::string_view message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
    message.remove_suffix(1);
  }
  std::string line(kProgramName);
  line += ": ";
  line += EscapeForOneLine(message);
  line += '\n';
  return line;
}

void WriteFailureLine(std::string_view message, int descriptor) {
  const std::string line = FailureLine(message);
  ssize_t written = 0;
  do {
    written = ::write(descriptor, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
}

}  // namespace quenwick::runtime
