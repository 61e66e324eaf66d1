// The timer tick: every row of its transition table, the first ticks after activation, the still
// view, requests taken once, and ticks before activation has set the cycle constants.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/window/window_test_support.h"

namespace quenwick::testing {
namespace {

using namespace quenwick::literals;

// Each test starts on an activated window with an empty call log.
class TickTest : public WindowTest {
 protected:
  void SetUp() override {
    Activate();
    runtime.ClearCalls();
  }
};

// Holds n, m, mm and l before and after one tick, plus the element index the tick shows.
struct TickCase {
  std::string name;
  Value n, m, mm, l;  // before the tick
  Value n_after, m_after, mm_after, l_after;
  int shown;
};

void PrintTo(const TickCase& c, std::ostream* os) {
  *os << c.name;
}

class TickTransitionTest : public TickTest, public ::testing::WithParamInterface<TickCase> {};

// This also checks that a tick never changes hl, v1 and v2 from the values activation gave them.
TEST_P(TickTransitionTest, MovesConsumesAndShows) {
  const TickCase& c = GetParam();
  SetState(c.n, c.m, c.mm, c.l);
  EXPECT_EQ(Tick(), c.shown);
  EXPECT_VAR(window.l, c.l_after);
  EXPECT_VAR(window.n, c.n_after);
  EXPECT_VAR(window.m, c.m_after);
  EXPECT_VAR(window.mm, c.mm_after);
  EXPECT_VAR(window.hl, 0);
  EXPECT_VAR(window.v1, 17);
  EXPECT_VAR(window.v2, 18);
}

// In every row, shown is 1 + l_after, where an empty l reads as 0 and so shows 1. The still view
// is the exception and shows 0. The rows fit a step back of (l + 17) % 18 and a step forward of (l
// + 1) % 18. StartBackFromOne goes 1 → 0 → 17 and shows 18, and StartForwardFromSixteen goes 16 →
// 17 → 0 and shows 1.
INSTANTIATE_TEST_SUITE_P(
    Transitions, TickTransitionTest,
    ::testing::Values(
        // n = -3: nothing moves, pic(0).
        TickCase{"StillRunningForwards", -3, 0, 1, 5, -3, 0, 1, 5, 0},
        TickCase{"StillRunningBackwards", -3, 1, 0, 0, -3, 1, 0, 0, 0},
        TickCase{"StillEmptyFlagsAndPosition", -3, kEmpty, kEmpty, kEmpty, -3, kEmpty, kEmpty,
                 kEmpty, 0},
        // n = -1: two frames back, then running backwards.
        TickCase{"StartBackFromOne", -1, 0, 1, 1, 1, 1, 0, 17, 18},
        TickCase{"StartBackFromZero", -1, 0, 0, 0, 1, 1, 0, 16, 17},
        TickCase{"StartBackWhileBackwards", -1, 1, 0, 5, 1, 1, 0, 3, 4},
        TickCase{"StartBackFirstRun", -1, kEmpty, kEmpty, kEmpty, 1, 1, 0, 16, 17},
        // n = 3: two frames forward, then running forwards.
        TickCase{"StartForwardFromSixteen", 3, 0, 0, 16, 1, 0, 1, 0, 1},
        TickCase{"StartForwardFromSeventeen", 3, 0, 1, 17, 1, 0, 1, 1, 2},
        TickCase{"StartForwardWhileBackwards", 3, 1, 0, 5, 1, 0, 1, 7, 8},
        TickCase{"StartForwardFirstRun", 3, kEmpty, kEmpty, kEmpty, 1, 0, 1, 2, 3},
        // n = -2: one back when neither flag is 1, else stop where it is.
        TickCase{"StepBackStoppedWraps", -2, 0, 0, 0, 0, 0, 0, 17, 18},
        TickCase{"StepBackFirstRun", -2, kEmpty, kEmpty, 3, 0, 0, 0, 2, 3},
        TickCase{"StepBackEmptyPosition", -2, kEmpty, kEmpty, kEmpty, 0, 0, 0, 17, 18},
        TickCase{"StepBackWhileBackwards", -2, 1, 0, 0, 0, 0, 0, 0, 1},
        TickCase{"StepBackWhileForwards", -2, 0, 1, 17, 0, 0, 0, 17, 18},
        // n = 2: one forward when neither flag is 1, else stop where it is.
        TickCase{"StepForwardStoppedWraps", 2, 0, 0, 17, 0, 0, 0, 0, 1},
        TickCase{"StepForwardFirstRun", 2, kEmpty, kEmpty, 5, 0, 0, 0, 6, 7},
        TickCase{"StepForwardWhileForwards", 2, 0, 1, 5, 0, 0, 0, 5, 6},
        TickCase{"StepForwardWhileBackwards", 2, 1, 0, 0, 0, 0, 0, 0, 1},
        // n = 1: one frame in the direction that m gives.
        TickCase{"RunForwardsWraps", 1, 0, 1, 17, 1, 0, 1, 0, 1},
        TickCase{"RunFirstRun", 1, kEmpty, kEmpty, 4, 1, kEmpty, kEmpty, 5, 6},
        TickCase{"RunAfterActivationOverStop", 1, 0, 0, 4, 1, 0, 0, 5, 6},
        TickCase{"RunBackwardsWraps", 1, 1, 0, 0, 1, 1, 0, 17, 18},
        TickCase{"RunBackwards", 1, 1, 0, 5, 1, 1, 0, 4, 5},
        // n = 0 and n empty: nothing moves.
        TickCase{"Stopped", 0, 0, 0, 7, 0, 0, 0, 7, 8},
        TickCase{"StoppedAtEnd", 0, 0, 0, 17, 0, 0, 0, 17, 18},
        TickCase{"ModeEmpty", kEmpty, kEmpty, kEmpty, 7, kEmpty, kEmpty, kEmpty, 7, 8},
        TickCase{"ModeEmptyPositionEmpty", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                 kEmpty, 1}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return info.param.name; });

// Activation leaves n = 1 with both flags empty, which runs forward. The first tick adds 1 to the
// empty l and shows 2, and the run wraps from 18 back to 1, ending with l = 1.
TEST_F(TickTest, FirstTicksAfterActivationStartAtTheSecondFrame) {
  EXPECT_VAR(window.l, kEmpty);
  std::vector<int> shown;
  for (int i = 0; i < kFrameCount; ++i) {
    shown.push_back(Tick());
  }
  EXPECT_EQ(shown,
            (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 1, 2}));
  EXPECT_VAR(window.l, 1);
  EXPECT_VAR(window.m, kEmpty);
  EXPECT_VAR(window.mm, kEmpty);
  EXPECT_VAR(window.n, 1);
}

// With n = 0 nothing moves, so each tick shows 1 + l for the l just written.
TEST_F(TickTest, EveryEntryOfTheFrameTableShowsItsOwnElement) {
  window.n = 0_i16;
  for (std::int16_t i = 1; i <= kCycleFrames; ++i) {
    window.l = static_cast<std::int16_t>(i - 1);
    EXPECT_EQ(Tick(), i);
  }
  window.n = kStillView;
  EXPECT_EQ(Tick(), 0);
}

// The first tick goes two back, from 1 to 17, and shows 18. Every later tick goes one back,
// wrapping from 0 to 17.
TEST_F(TickTest, BackwardsRunsTheWholeCycleDown) {
  SetState(-1, kEmpty, kEmpty, 1);
  std::vector<int> shown;
  for (int i = 0; i < kFrameCount; ++i) {
    shown.push_back(Tick());
  }
  EXPECT_EQ(shown,
            (std::vector<int>{18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 18}));
}

// The request n = 3 from l = 4 jumps to 6, shows 7 and becomes n = 1, so the next ticks run
// forward. A -1 request from 10 then goes to 8, shows 9 and runs backwards.
TEST_F(TickTest, StartRequestIsTakenOnce) {
  SetState(3, kEmpty, kEmpty, 4);
  EXPECT_EQ(Tick(), 7);
  EXPECT_EQ(Tick(), 8);
  EXPECT_EQ(Tick(), 9);
  SetState(-1, 0, 1, 10);
  EXPECT_EQ(Tick(), 9);
  EXPECT_EQ(Tick(), 8);
}

// The step from 4 to 5 shows 6 and leaves n at 0, so the following ticks stay at 6.
TEST_F(TickTest, StepRequestIsTakenOnce) {
  SetState(2, 0, 0, 4);
  EXPECT_EQ(Tick(), 6);
  EXPECT_EQ(Tick(), 6);
  EXPECT_EQ(Tick(), 6);
  EXPECT_VAR(window.n, 0);
}

// ASSERT stops at the first wrong picture instead of reporting up to fifty of them.
TEST_F(TickTest, StillViewFreezesPositionAndFlags) {
  SetState(-3, 1, 0, 9);
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(Tick(), 0);
  }
  EXPECT_VAR(window.n, -3);
  EXPECT_VAR(window.m, 1);
  EXPECT_VAR(window.mm, 0);
  EXPECT_VAR(window.l, 9);
}

// The tick stores l = 6, n = 1, m = 0 and mm = 1 before it sets the picture, so these values stay
// even though the picture call fails. The fake still records the attempted index 7.
TEST_F(TickTest, FailedPictureKeepsWhatTheTickStored) {
  SetState(3, kEmpty, kEmpty, 4);
  runtime.fail_set_picture = true;
  EXPECT_THROW(window.OnTimerTick(), RuntimeError);
  EXPECT_VAR(window.l, 6);
  EXPECT_VAR(window.n, 1);
  EXPECT_VAR(window.m, 0);
  EXPECT_VAR(window.mm, 1);
  EXPECT_EQ(runtime.Shown(), std::vector<std::int32_t>{7});
}

// A failed picture call raises in the still view too, and l and n keep their values.
TEST_F(TickTest, FailedStillViewPictureIsAnError) {
  SetState(-3, 0, 1, 4);
  runtime.fail_set_picture = true;
  EXPECT_THROW(window.OnTimerTick(), RuntimeError);
  EXPECT_VAR(window.l, 4);
  EXPECT_VAR(window.n, -3);
}

// A window that has not been activated yet: every entry of the frame table is empty.
class TickBeforeActivationTest : public WindowTest {};

TEST_F(TickBeforeActivationTest, NewWindowHasEveryVariableEmpty) {
  for (const VariableState& state : TakeSnapshot(window)) {
    EXPECT_EQ(state.kind, WindowVariable::Kind::kEmpty);
  }
  EXPECT_TRUE(runtime.calls().empty()) << "creating the window calls nothing";
}

// Before activation the entry is 1 + empty = 1, which is still unfilled, so kNoPicture shows.
// After activation sets n = 1, the tick moves l to 1 and shows 2.
TEST_F(TickBeforeActivationTest, ModeEmptyShowsTheEmptyFirstEntry) {
  EXPECT_EQ(Tick(), kNoPicture);
  EXPECT_EQ(Tick(), kNoPicture);
  EXPECT_VAR(window.l, kEmpty);
  EXPECT_VAR(window.n, kEmpty);
  EXPECT_VAR(window.m, kEmpty);
  EXPECT_VAR(window.mm, kEmpty);
  Activate();
  EXPECT_EQ(Tick(), 2);
}

}  // namespace
}  // namespace quenwick::testing
