// The key handler: the command characters, every other code ignored, the code given back, and
// what the next ticks make of the requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/window/window_test_support.h"

namespace quenwick::testing {
namespace {

class KeyTest : public WindowTest {
 protected:
  // Activation's own calls are cleared, so the empty-calls checks count only what the keys cause.
  void SetUp() override {
    Activate();
    runtime.ClearCalls();
  }
};

// What each command character must request, written out here rather than taken from the window's
// own table, so that a wrong row there shows.
struct CommandCase {
  std::string name;
  char character;
  std::int16_t request;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

// The expected request for each character; `IsCommandOrEsc` also uses this list to decide which
// codes the ignore test skips.
const std::vector<CommandCase> kCommands = {
    {"Minus", '-', -1}, {"Plus", '+', 3}, {"Comma", ',', 3}, {"Slash", '/', -2},
    {"Bang", '!', -3},  {"Star", '*', 2}, {"Dot", '.', 2},
};

class CommandKeyTest : public KeyTest, public ::testing::WithParamInterface<CommandCase> {};

// From every start, the key replaces only `n` with the request as a 16-bit value; all other
// fields, `nm` included, keep their values and kinds.
TEST_P(CommandKeyTest, WritesItsRequestAndNothingElse) {
  const CommandCase& c = GetParam();
  struct Start {
    Value n, m, mm, l, nm;
  };
  // The starts mix empty and set values of each field, so a handler that reads any of them before
  // writing `n` would show a difference.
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
    Key(c.character);
    EXPECT_EQ(TakeSnapshot(window), expected);
  }
  EXPECT_TRUE(runtime.calls().empty()) << "a key shows nothing and sets no period";
}

INSTANTIATE_TEST_SUITE_P(Characters, CommandKeyTest, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                           return info.param.name;
                         });

// The `char` in each row is promoted to int, so the comparison matches the code of that ASCII
// character.
bool IsCommandOrEsc(std::int32_t code) {
  return code == kEsc || std::any_of(kCommands.begin(), kCommands.end(),
                                     [code](const CommandCase& c) { return c.character == code; });
}

// Runs the whole int16 range three times; the `ASSERT`s stop at the first bad code rather than
// reporting thousands. `key` is a named variable, so the check confirms the handler gives the code
// back unchanged.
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

// Keys and ticks in turn from a set state, and the frames that the ticks show.
constexpr int kTick = -1;  // in a script: a tick, not a key

struct KeyScenario {
  std::string name;
  Value n, m, mm, l;
  std::vector<int> script;  // key characters and kTick
  std::vector<int> shown;   // by the ticks of the script, in order
};

void PrintTo(const KeyScenario& s, std::ostream* os) {
  *os << s.name;
}

class KeyScenarioTest : public KeyTest, public ::testing::WithParamInterface<KeyScenario> {};

// `Tick` returns the frame shown; only ticks add to `shown`, so its length equals the number of
// `T` steps in the script.
TEST_P(KeyScenarioTest, TicksShow) {
  const KeyScenario& s = GetParam();
  SetState(s.n, s.m, s.mm, s.l);
  std::vector<int> shown;
  for (const int step : s.script) {
    if (step == kTick) {
      shown.push_back(Tick());
    } else {
      Key(static_cast<std::int16_t>(step));
    }
  }
  EXPECT_EQ(shown, s.shown);
}

// A short alias that keeps the script rows readable.
constexpr int T = kTick;

// Each row gives `n`, `m`, `mm` and `l`, then a script. MinusWhileForwards from `l` 5 shows 4, 3,
// 2. MinusAtTheStart from `l` 1 shows 18, 17, 16. With `!`, ticks show 0, and a later comma goes
// on with 9 and 10 from before the overview. The en dash (0x2013) and the letters, digit, space
// and Enter are ignored, so forward ticks continue with 7, 8, 9.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyScenarioTest,
    ::testing::Values(
        KeyScenario{"CommaWhileBackwards", 1, 1, 0, 5, {',', T, T, T}, {8, 9, 10}},
        KeyScenario{"PlusWhileBackwards", 1, 1, 0, 5, {'+', T, T, T}, {8, 9, 10}},
        KeyScenario{"CommaWhileForwards", 1, 0, 1, 5, {',', T, T, T}, {8, 9, 10}},
        KeyScenario{"MinusWhileForwards", 1, 0, 1, 5, {'-', T, T, T}, {4, 3, 2}},
        KeyScenario{"MinusAtTheStart", 1, 0, 1, 1, {'-', T, T, T}, {18, 17, 16}},
        KeyScenario{"DotWhileStopped", 0, 0, 0, 5, {'.', T, T, T}, {7, 7, 7}},
        KeyScenario{"StarWhileStopped", 0, 0, 0, 5, {'*', T, T, T}, {7, 7, 7}},
        KeyScenario{"DotWhileForwards", 1, 0, 1, 5, {'.', T, T, T}, {6, 6, 6}},
        KeyScenario{"DotWhileBackwards", 1, 1, 0, 5, {'.', T, T, T}, {6, 6, 6}},
        KeyScenario{"DotInTheFirstRun", 1, kEmpty, kEmpty, 5, {'.', T, T, T}, {7, 7, 7}},
        KeyScenario{"SlashWhileStopped", 0, 0, 0, 0, {'/', T, T, T}, {18, 18, 18}},
        KeyScenario{"SlashWhileBackwards", 1, 1, 0, 5, {'/', T, T, T}, {6, 6, 6}},
        KeyScenario{"SlashInTheFirstRun", 1, kEmpty, kEmpty, 5, {'/', T, T, T}, {5, 5, 5}},
        KeyScenario{"SlashAfterActivationOverAStopStops", 1, 0, 0, 4, {T, '/', T, T}, {6, 5, 5}},
        KeyScenario{"BangShowsTheOverview", 1, 0, 1, 5, {'!', T, T, T}, {0, 0, 0}},
        KeyScenario{"MinusThenBang", 1, 0, 1, 5, {'-', '!', T, T, T}, {0, 0, 0}},
        KeyScenario{"BangThenDot", 1, 0, 1, 5, {'!', '.', T, T, T}, {6, 6, 6}},
        KeyScenario{"CommaAfterTheOverviewGoesOnFromTheFrozenPosition",
                    1,
                    0,
                    1,
                    5,
                    {T, '!', T, T, ',', T, T},
                    {7, 0, 0, 9, 10}},
        KeyScenario{"DotAfterTheOverviewWhileBackwardsStopsOnTheFrameShownBefore",
                    1,
                    1,
                    0,
                    5,
                    {T, '!', T, '.', T, T},
                    {5, 0, 5, 5}},
        KeyScenario{"SlashThenDotMakeOneStepForwards", 0, 0, 0, 5, {'/', '.', T, T}, {7, 7}},
        KeyScenario{"StarWithTheModeEmptyMakesOneStep",
                    kEmpty,
                    kEmpty,
                    kEmpty,
                    7,
                    {T, T, '*', T, T},
                    {8, 8, 9, 9}},
        KeyScenario{"EnDashIsNoMinus", 1, 0, 1, 5, {0x2013, T, T, T}, {7, 8, 9}},
        KeyScenario{
            "LetterDigitSpaceEnter", 1, 0, 1, 5, {'a', 'Z', '5', ' ', 13, T, T, T}, {7, 8, 9}}),
    [](const ::testing::TestParamInfo<KeyScenario>& info) { return info.param.name; });

}  // namespace
}  // namespace quenwick::testing
