// The key handler: the seven command characters, every other code ignored, the code given back,
// and what the next ticks make of the requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/window/window_test_support.h"

namespace quenwick::testing {
namespace {

constexpr std::int16_t kEsc = 27;
constexpr std::int16_t kMinus = 45;
constexpr std::int16_t kPlus = 43;
constexpr std::int16_t kComma = 44;
constexpr std::int16_t kSlash = 47;
constexpr std::int16_t kBang = 33;
constexpr std::int16_t kStar = 42;
constexpr std::int16_t kDot = 46;

class KeyTest : public WindowTest {
 protected:
  void SetUp() override {
    Activate();
    runtime.ClearCalls();
  }
};

struct CommandCase {
  std::string name;
  std::int16_t code;
  std::int16_t request;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

class CommandKeyTest : public KeyTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandKeyTest, WritesItsRequestAndNothingElse) {
  const CommandCase& c = GetParam();
  struct Start {
    Value n, m, mm, l, nm;
  };
  const std::vector<Start> starts = {
      {1, kEmpty, kEmpty, kEmpty, kEmpty},
      {1, 0, 1, 5, kEmpty},
      {1, 1, 0, 5, 1},
      {0, 0, 0, 17, 0},
      {-3, 1, 0, 2, kEmpty},
      {kEmpty, kEmpty, kEmpty, 7, 1},
      {2, 0, 0, 0, 1},
  };
  for (const Start& start : starts) {
    SetState(start.n, start.m, start.mm, start.l);
    window.nm = Var(start.nm);
    Snapshot expected = TakeSnapshot(window);
    expected[kN] = StateOf(c.request);
    SCOPED_TRACE(::testing::Message() << "n was " << ::testing::PrintToString(window.n));
    Key(c.code);
    EXPECT_EQ(TakeSnapshot(window), expected);
  }
  EXPECT_TRUE(runtime.calls().empty()) << "a key shows nothing and sets no period";
}

INSTANTIATE_TEST_SUITE_P(
    SevenCharacters, CommandKeyTest,
    ::testing::Values(CommandCase{"Minus", kMinus, -1}, CommandCase{"Plus", kPlus, 3},
                      CommandCase{"Comma", kComma, 3}, CommandCase{"Slash", kSlash, -2},
                      CommandCase{"Bang", kBang, -3}, CommandCase{"Star", kStar, 2},
                      CommandCase{"Dot", kDot, 2}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

bool IsCommandOrEsc(std::int32_t code) {
  for (std::int16_t command : {kEsc, kMinus, kPlus, kComma, kSlash, kBang, kStar, kDot}) {
    if (code == command) {
      return true;
    }
  }
  return false;
}

TEST_F(KeyTest, EveryOtherCodeChangesNothing) {
  for (Value n : {Value{1}, kEmpty, Value{-3}}) {
    SetState(n, 0, 1, 5);
    const Snapshot before = TakeSnapshot(window);
    for (std::int32_t code = -32768; code <= 32767; ++code) {
      if (IsCommandOrEsc(code)) {
        continue;
      }
      std::int16_t key = static_cast<std::int16_t>(code);
      window.OnPictureKey(key);
      ASSERT_EQ(key, code) << "the code comes back unchanged";
      ASSERT_EQ(TakeSnapshot(window), before) << "code " << code;
    }
  }
  EXPECT_TRUE(runtime.calls().empty());
}

struct KeyScenario {
  std::string name;
  Value n, m, mm, l;
  std::vector<std::int16_t> keys;
  std::vector<int> shown;  // by the next ticks
};

void PrintTo(const KeyScenario& s, std::ostream* os) {
  *os << s.name;
}

class KeyScenarioTest : public KeyTest, public ::testing::WithParamInterface<KeyScenario> {};

TEST_P(KeyScenarioTest, NextTicksShow) {
  const KeyScenario& s = GetParam();
  SetState(s.n, s.m, s.mm, s.l);
  for (std::int16_t key : s.keys) {
    Key(key);
  }
  std::vector<int> shown;
  for (std::size_t i = 0; i < s.shown.size(); ++i) {
    shown.push_back(Tick());
  }
  EXPECT_EQ(shown, s.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyScenarioTest,
    ::testing::Values(
        KeyScenario{"CommaWhileBackwards", 1, 1, 0, 5, {kComma}, {8, 9, 10}},
        KeyScenario{"PlusWhileBackwards", 1, 1, 0, 5, {kPlus}, {8, 9, 10}},
        KeyScenario{"CommaWhileForwards", 1, 0, 1, 5, {kComma}, {8, 9, 10}},
        KeyScenario{"MinusWhileForwards", 1, 0, 1, 5, {kMinus}, {4, 3, 2}},
        KeyScenario{"MinusAtTheStart", 1, 0, 1, 1, {kMinus}, {18, 17, 16}},
        KeyScenario{"DotWhileStopped", 0, 0, 0, 5, {kDot}, {7, 7, 7}},
        KeyScenario{"StarWhileStopped", 0, 0, 0, 5, {kStar}, {7, 7, 7}},
        KeyScenario{"DotWhileForwards", 1, 0, 1, 5, {kDot}, {6, 6, 6}},
        KeyScenario{"DotWhileBackwards", 1, 1, 0, 5, {kDot}, {6, 6, 6}},
        KeyScenario{"DotInTheFirstRun", 1, kEmpty, kEmpty, 5, {kDot}, {7, 7, 7}},
        KeyScenario{"SlashWhileStopped", 0, 0, 0, 0, {kSlash}, {18, 18, 18}},
        KeyScenario{"SlashWhileBackwards", 1, 1, 0, 5, {kSlash}, {6, 6, 6}},
        KeyScenario{"SlashInTheFirstRun", 1, kEmpty, kEmpty, 5, {kSlash}, {5, 5, 5}},
        KeyScenario{"BangShowsTheOverview", 1, 0, 1, 5, {kBang}, {0, 0, 0}},
        KeyScenario{"MinusThenBang", 1, 0, 1, 5, {kMinus, kBang}, {0, 0, 0}},
        KeyScenario{"BangThenDot", 1, 0, 1, 5, {kBang, kDot}, {6, 6, 6}},
        KeyScenario{"SlashThenDot", 0, 0, 0, 5, {kSlash, kDot}, {7, 7, 7}},
        KeyScenario{"EnDashIsNoMinus", 1, 0, 1, 5, {0x2013}, {7, 8, 9}},
        KeyScenario{"LetterDigitSpaceEnter", 1, 0, 1, 5, {'a', 'Z', '5', ' ', 13}, {7, 8, 9}}),
    [](const ::testing::TestParamInfo<KeyScenario>& info) { return info.param.name; });

}  // namespace
}  // namespace quenwick::testing
