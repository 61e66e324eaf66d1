// Failure lines: the escaping that keeps any message on one line of a terminal, the program's
// name in front, and the line arriving whole on the descriptor it is written to.
#include "runtime/failure_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <ostream>
#include <string>

namespace quenwick::runtime {
namespace {

// PrintTo prints only the name, so test reports never echo a case's raw control bytes.
struct EscapeCase {
  const char* name;
  std::string text;
  std::string shown;
  friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

class EscapeForOneLineTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeForOneLineTest, ShowsControlsEscapedAndTextUnchanged) {
  EXPECT_EQ(EscapeForOneLine(GetParam().text), GetParam().shown);
}

// Each case is named by its name field, which must stay a valid test name. The NUL case passes its
// length, 5, so the string keeps the bytes after the NUL. The cases show valid multibyte UTF-8 and
// the no-break space passing unchanged. Controls, the backslash, C1 controls, and malformed,
// overlong, surrogate or out-of-range sequences are escaped byte by byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeForOneLineTest,
    testing::Values(
        EscapeCase{"plain", "could not connect to display :0", "could not connect to display :0"},
        EscapeCase{"line_breaks_and_tab", "a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
        EscapeCase{"escape_sequence", ":1\x1b[31mRED", ":1\\x1b[31mRED"},
        EscapeCase{"nul_bell_and_del", std::string("a\0b\x07\x7f", 5), "a\\x00b\\x07\\x7f"},
        EscapeCase{"backslash_stays_unambiguous", "C:\\x1b", "C:\\\\x1b"},
        EscapeCase{"utf8_letters_pass",
                   "Gr\xc3\xb6\xc3\x9f"
                   "e \xe2\x82\xac \xf0\x9f\x94\xa7",
                   "Gr\xc3\xb6\xc3\x9f"
                   "e \xe2\x82\xac \xf0\x9f\x94\xa7"},
        EscapeCase{"c1_control_csi",
                   "a\xc2\x9b"
                   "31m",
                   "a\\xc2\\x9b31m"},
        EscapeCase{"no_break_space_is_not_c1", "a\xc2\xa0z", "a\xc2\xa0z"},
        EscapeCase{"lone_csi_byte",
                   "a\x9b"
                   "31m",
                   "a\\x9b31m"},
        EscapeCase{"truncated_sequence_at_end", "a\xe2\x82", "a\\xe2\\x82"},
        EscapeCase{"overlong_slash", "\xc0\xaf", "\\xc0\\xaf"},
        EscapeCase{"overlong_three_bytes", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        EscapeCase{"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        EscapeCase{"beyond_unicode", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// Same name-only printing as EscapeCase.
struct LineCase {
  const char* name;
  std::string message;
  std::string line;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class FailureLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(FailureLineTest, IsOneLineBeginningWithTheProgramName) {
  EXPECT_EQ(FailureLine(GetParam().message), GetParam().line);
}

// The cases show the prefix added even to an empty message, one final LF or CRLF dropped, earlier
// breaks escaped, and a single line break always ending the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailureLineTest,
    testing::Values(LineCase{"plain", "no display", "quenwick-valve: no display\n"},
                    LineCase{"final_line_break_dropped", "Authorization required\n",
                             "quenwick-valve: Authorization required\n"},
                    LineCase{"final_crlf_dropped", "refused\r\n", "quenwick-valve: refused\n"},
                    LineCase{"inner_break_escaped", "first\nsecond\n",
                             "quenwick-valve: first\\nsecond\n"},
                    LineCase{"empty", "", "quenwick-valve: \n"}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(WriteFailureLineTest, TheWholeLineArrivesOnTheDescriptor) {
  std::array<int, 2> pipe_ends{};
  // pipe fills [0] with the read end and [1] with the write end.
  ASSERT_EQ(::pipe(pipe_ends.data()), 0);
  // Written before anything reads, so the line must fit in the pipe's buffer or the call would
  // block here.
  WriteFailureLine("DISPLAY=:1\nx", pipe_ends[1]);
  ::close(pipe_ends[1]);
  std::string received;
  std::array<char, 256> buffer{};
  // Loops until read returns 0, which comes only once the write end is closed, or -1 on error.
  for (ssize_t n = 0; (n = ::read(pipe_ends[0], buffer.data(), buffer.size())) > 0;) {
    received.append(buffer.data(), static_cast<std::size_t>(n));
  }
  ::close(pipe_ends[0]);
  // The inner line break arrives escaped, and the only real break is the final one.
  EXPECT_EQ(received, "quenwick-valve: DISPLAY=:1\\nx\n");
}

}  // namespace
}  // namespace quenwick::runtime
