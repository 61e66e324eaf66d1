// Activation: filling the frame table with a yield after each entry, the four stores after the
// last yield, events run inside the yields, failures part-way, and later activations.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/window/window_test_support.h"

namespace quenwick::testing {
namespace {

using namespace quenwick::literals;
using CallKind = FakeRuntime::CallKind;

class ActivationTest : public WindowTest {
 protected:
  // Shows entry `index` of the frame table through a tick that moves nothing, then puts `n`, `m`
  // and `l` back. Works before and after activation has set the cycle constants.
  int ShowEntry(int index) {
    // Copies are kept so the probe tick leaves `n`, `m` and `l` as it found them. `Entries` calls
    // this once per entry.
    const WindowVariable n = window.n;
    const WindowVariable m = window.m;
    const WindowVariable l = window.l;
    window.m = WindowVariable();
    // Entry 0 is reached through the still-view mode. Entry k is reached with `n` empty and `l` =
    // k − 1, for example `l` = 4 for entry 5.
    if (index == 0) {
      window.n = kStillView;
    } else {
      window.n = WindowVariable();
      window.l = static_cast<std::int16_t>(index - 1);
    }
    const int shown = Tick();
    window.n = n;
    window.m = m;
    window.l = l;
    return shown;
  }
  // The entries the tick finds filled, as picture indices (kNoPicture where still empty).
  std::vector<int> Entries() {
    std::vector<int> entries;
    for (int i = 0; i < kFrameCount; ++i) {
      entries.push_back(ShowEntry(i));
    }
    return entries;
  }
  // Entries 0 to count - 1 filled with their own element, the rest empty.
  static std::vector<int> FilledUpTo(int count) {
    std::vector<int> entries;
    for (int i = 0; i < kFrameCount; ++i) {
      // With count 2 this gives {0, 1, kNoPicture, …}.
      entries.push_back(i < count ? i : kNoPicture);
    }
    return entries;
  }
  // These four values are what a finished activation stores.
  void ExpectConstantsSet() {
    EXPECT_VAR(window.n, 1);
    EXPECT_VAR(window.hl, 0);
    EXPECT_VAR(window.v1, 17);
    EXPECT_VAR(window.v2, 18);
  }
  void ExpectConstantsNotSet() {
    EXPECT_VAR(window.n, kEmpty);
    EXPECT_VAR(window.hl, kEmpty);
    EXPECT_VAR(window.v1, kEmpty);
    EXPECT_VAR(window.v2, kEmpty);
  }
};

// Element i is fetched and then yield i + 1 follows, so yield numbers start at 1.
TEST_F(ActivationTest, TakesEachElementInTurnWithOneYieldAfterEach) {
  Activate();
  std::vector<FakeRuntime::Call> expected;
  for (int i = 0; i < kFrameCount; ++i) {
    expected.push_back({CallKind::kImage1ElementPicture, i});
    expected.push_back({CallKind::kLetPendingEventsRun, i + 1});
  }
  EXPECT_EQ(runtime.calls(), expected);
  EXPECT_EQ(runtime.yields(), kFrameCount);
}

TEST_F(ActivationTest, SetsModeAndConstantsAfterTheLastYieldOnly) {
  std::vector<int> yields_seen;
  // Inside every yield none of the four constants may be set yet.
  runtime.AtEveryYield([&](int yield_number) {
    yields_seen.push_back(yield_number);
    SCOPED_TRACE(::testing::Message() << "inside yield " << yield_number);
    ExpectConstantsNotSet();
  });
  Activate();
  EXPECT_EQ(yields_seen.size(), std::size_t{kFrameCount});
  Snapshot expected{};
  // Apart from the four stores, every variable is still empty.
  expected.fill(StateOf(WindowVariable()));
  expected[kN] = StateOf(1_i16);
  expected[kHl] = StateOf(0_i16);
  expected[kV1] = StateOf(17_i16);
  expected[kV2] = StateOf(18_i16);
  EXPECT_EQ(TakeSnapshot(window), expected);
}

TEST_F(ActivationTest, EntriesAreFilledUpToTheCurrentPassAtEachYield) {
  runtime.AtEveryYield([&](int yield_number) {
    SCOPED_TRACE(::testing::Message() << "inside yield " << yield_number);
    // At yield k, entries 0 to k − 1 are filled and the rest are still empty.
    EXPECT_EQ(Entries(), FilledUpTo(yield_number));
    EXPECT_VAR(window.l, kEmpty);
  });
  Activate();
  EXPECT_EQ(Entries(), FilledUpTo(kFrameCount));
}

TEST_F(ActivationTest, StillViewKeyInsideTheYieldsGivesWayToRunning) {
  std::vector<int> shown;
  // The key lands at yield 3, and from that tick the ticks show 0. After activation the stored `n`
  // of 1 replaces the still view, so the next tick shows 2.
  runtime.AtYield(3, [&] { Key(33); });  // "!"
  runtime.AtEveryYield([&](int) { shown.push_back(Tick()); });
  Activate();
  EXPECT_EQ(shown,
            (std::vector<int>{kNoPicture, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  ExpectConstantsSet();
  EXPECT_EQ(Tick(), 2);
}

// Ticks inside the yields, while `v2` still reads 0, stand on the first entry once it is filled;
// a start or step request made in the first yield, by a key or by the pointer in step mode, waits
// there until activation has set the cycle constants.
struct EarlyRequestCase {
  std::string name;
  std::optional<char> key;
  bool pointer_in_step_mode;
  // The value `n` must hold through every yield after the request, and `kEmpty` when none is made.
  Value request;
};

void PrintTo(const EarlyRequestCase& c, std::ostream* os) {
  *os << c.name;
}

class EarlyRequestTest : public ActivationTest,
                         public ::testing::WithParamInterface<EarlyRequestCase> {};

TEST_P(EarlyRequestTest, TicksInsideTheYieldsMoveNothingAndKeepTheRequest) {
  const EarlyRequestCase& c = GetParam();
  std::vector<int> shown;
  runtime.AtYield(1, [&] {
    if (c.key) {
      Key(*c.key);
    }
    if (c.pointer_in_step_mode) {
      // The click and then the move make the request through the pointer in step mode.
      window.OnPictureClick();
      Move(3.0f, 4.0f);
    }
  });
  runtime.AtEveryYield([&](int yield_number) {
    SCOPED_TRACE(::testing::Message() << "inside yield " << yield_number);
    shown.push_back(Tick());
    // The request stays in `n` untouched while `l`, `m` and `mm` stay empty.
    EXPECT_VAR(window.n, c.request);
    EXPECT_VAR(window.l, kEmpty);
    EXPECT_VAR(window.m, kEmpty);
    EXPECT_VAR(window.mm, kEmpty);
  });
  Activate();
  // After the first yield, every tick inside the yields shows element 1.
  std::vector<int> expected(kFrameCount, 1);
  expected[0] = kNoPicture;  // entry 1 is filled in the second pass
  EXPECT_EQ(shown, expected);
  ExpectConstantsSet();
  EXPECT_EQ(Tick(), 2) << "the next tick runs from n = 1";
  EXPECT_VAR(window.l, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, EarlyRequestTest,
    ::testing::Values(EarlyRequestCase{"None", std::nullopt, false, kEmpty},
                      EarlyRequestCase{"StartBackwards", '-', false, -1},
                      EarlyRequestCase{"StartForwards", ',', false, 3},
                      EarlyRequestCase{"StepBack", '/', false, -2},
                      EarlyRequestCase{"StepForward", '.', false, 2},
                      EarlyRequestCase{"StepByThePointer", std::nullopt, true, 2}),
    [](const ::testing::TestParamInfo<EarlyRequestCase>& info) { return info.param.name; });

TEST_F(ActivationTest, ClickInsideTheYieldsSavesEmptyValues) {
  runtime.AtYield(5, [&] { window.OnPictureClick(); });
  Activate();
  // The click inside the yields sets `nm` to 1 but saves `n`, `mm` and `m` while they are still
  // empty.
  EXPECT_VAR(window.nm, 1);
  EXPECT_VAR(window.n1, kEmpty);
  EXPECT_VAR(window.mm1, kEmpty);
  EXPECT_VAR(window.m1, kEmpty);
  ExpectConstantsSet();
  EXPECT_EQ(Tick(), 2);
  EXPECT_EQ(Tick(), 3);
  // The second click puts back the empty saved values, so the mode becomes empty and the ticks
  // stop advancing.
  window.OnPictureClick();
  EXPECT_VAR(window.nm, 0);
  EXPECT_VAR(window.n, kEmpty);
  EXPECT_VAR(window.m, kEmpty);
  EXPECT_VAR(window.mm, kEmpty);
  EXPECT_EQ(Tick(), 3) << "with the mode empty the animation stands on its frame";
  EXPECT_EQ(Tick(), 3);
}

TEST_F(ActivationTest, SpeedSetInsideTheYieldsStays) {
  // A move at yield 7 sets the speed. It survives activation both as the one period set and as
  // `XYold`.
  runtime.AtYield(7, [&] { Move(10.0f, 10.0f); });
  Activate();
  EXPECT_EQ(runtime.Periods(), std::vector<std::int32_t>{1});
  EXPECT_SAME_VAR(window.XYold, WindowVariable::Float32(20.0f));
  ExpectConstantsSet();
}

class EndInsideYieldTest : public ActivationTest, public ::testing::WithParamInterface<EndEvent> {};

TEST_P(EndInsideYieldTest, EndsTheProgramAndTheActivation) {
  // The end is sent in the first, the tenth and the last yield.
  for (int yield_number : {1, 10, kFrameCount}) {
    SCOPED_TRACE(::testing::Message() << "inside yield " << yield_number);
    // Each try needs its own runtime and window, because ending leaves the window ended.
    FakeRuntime fresh_runtime;
    Quenwick_Valve fresh_window(fresh_runtime);
    fresh_runtime.AtYield(yield_number, [&] { SendEnd(fresh_window, GetParam()); });
    EXPECT_THROW(fresh_window.OnActivate(), ProgramEnded);
    EXPECT_EQ(fresh_runtime.yields(), yield_number);
    // No element is fetched after the yield in which the end came.
    EXPECT_EQ(fresh_runtime.Arguments(CallKind::kImage1ElementPicture).size(),
              static_cast<std::size_t>(yield_number));
    const std::vector<FakeRuntime::Call>& calls = fresh_runtime.calls();
    ASSERT_GE(calls.size(), 2U);
    // The program's last two calls are `BeforeEnd` and then `EndProgram`.
    EXPECT_EQ(calls[calls.size() - 2].kind, CallKind::kBeforeEnd);
    EXPECT_EQ(calls.back().kind, CallKind::kEndProgram);
    for (const VariableState& state : TakeSnapshot(fresh_window)) {
      EXPECT_EQ(state.kind, WindowVariable::Kind::kEmpty);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DoubleClickAndEsc, EndInsideYieldTest,
                         ::testing::Values(EndEvent::kDoubleClick, EndEvent::kEsc),
                         [](const ::testing::TestParamInfo<EndEvent>& info) {
                           return NameOf(info.param);
                         });

class FailedPassTest : public ActivationTest, public ::testing::WithParamInterface<int> {};

TEST_P(FailedPassTest, KeepsEarlierEntriesAndStoresNothing) {
  const int pass = GetParam();
  // The fetch of element `pass` fails. The passes before it each yielded, so there are `pass`
  // yields, and elements 0 to `pass` were requested.
  runtime.fail_element_index = static_cast<std::int16_t>(pass);
  EXPECT_THROW(Activate(), RuntimeError);
  EXPECT_EQ(runtime.yields(), pass);
  std::vector<std::int32_t> requested;
  for (int i = 0; i <= pass; ++i) {
    requested.push_back(i);
  }
  EXPECT_EQ(runtime.Arguments(CallKind::kImage1ElementPicture), requested);
  ExpectConstantsNotSet();
  // Entries filled before the failure stay filled.
  EXPECT_EQ(Entries(), FilledUpTo(pass));
}

// The failure is tried in the first, second and tenth pass and in the last one.
INSTANTIATE_TEST_SUITE_P(Passes, FailedPassTest, ::testing::Values(0, 1, 9, kFrameCount - 1));

TEST_F(ActivationTest, FailedLaterRunKeepsTheTableAndTheMode) {
  Activate();
  // Puts the window in a stop, with `n` 0 and `l` 4, before the failing second run.
  SetState(0, 0, 0, 4);
  runtime.fail_element_index = 7;
  EXPECT_THROW(Activate(), RuntimeError);
  // The failure comes before the stores, so the stop in `n` survives and the next tick shows 5.
  EXPECT_VAR(window.n, 0);
  EXPECT_VAR(window.hl, 0);
  EXPECT_VAR(window.v1, 17);
  EXPECT_VAR(window.v2, 18);
  EXPECT_EQ(Entries(), FilledUpTo(kFrameCount));
  EXPECT_EQ(Tick(), 5);
}

// Activation run again over a window already animating: the table is filled again with a yield
// after each entry, the direction flags stay, and the mode is set to running again.
struct LaterRunCase {
  std::string name;
  Value n, m, mm, l;
  int shown;  // by the first tick after
};

void PrintTo(const LaterRunCase& c, std::ostream* os) {
  *os << c.name;
}

class LaterRunTest : public ActivationTest, public ::testing::WithParamInterface<LaterRunCase> {};

TEST_P(LaterRunTest, FillsTheTableAgainAndRunsOn) {
  const LaterRunCase& c = GetParam();
  Activate();
  SetState(c.n, c.m, c.mm, c.l);
  // Only the calls are cleared. `yields()` still counts the first run, hence 2 × kFrameCount
  // below, while `Arguments` sees only the second run.
  runtime.ClearCalls();
  Activate();
  EXPECT_EQ(runtime.Arguments(CallKind::kImage1ElementPicture).size(), std::size_t{kFrameCount});
  EXPECT_EQ(runtime.yields(), 2 * kFrameCount);
  ExpectConstantsSet();
  EXPECT_VAR(window.m, c.m);
  EXPECT_VAR(window.mm, c.mm);
  EXPECT_EQ(Entries(), FilledUpTo(kFrameCount));
  EXPECT_EQ(Tick(), c.shown);
}

// Each case gives `n`, `m`, `mm` and `l` before the second activation, then the picture the first
// tick after it shows. A stop at `l` 4 shows 6, the still view at `l` 9 shows 9, and a pending
// request with `l` 3 shows 5.
INSTANTIATE_TEST_SUITE_P(
    States, LaterRunTest,
    ::testing::Values(LaterRunCase{"OverAStopRunsForwards", 0, 0, 0, 4, 6},
                      LaterRunCase{"OverTheStillViewRunsInTheFrozenDirection", -3, 1, 0, 9, 9},
                      LaterRunCase{"ReplacesARequestNotYetTaken", 2, 0, 1, 3, 5}),
    [](const ::testing::TestParamInfo<LaterRunCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quenwick::testing
