// The click: switching between speed mode and step mode, and carrying `n`, `mm` and `m` across
// step mode with their kinds.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/window/window_test_support.h"

namespace quenwick::testing {
namespace {

using namespace quenwick::literals;

// Fixture for the click tests: every test starts from an activated window with the activation's
// own calls cleared, so `runtime.calls()` and `Periods()` hold only what the test's clicks, keys,
// moves and ticks cause.
class ClickTest : public WindowTest {
 protected:
  void SetUp() override {
    Activate();
    runtime.ClearCalls();
  }
  void Click() { window.OnPictureClick(); }
};

// Starting from the empty flag, the first click gives 1, so the empty flag behaves like speed
// mode; each later click toggles between 1 and 0.
TEST_F(ClickTest, FlipsTheStepModeFlag) {
  EXPECT_VAR(window.nm, kEmpty);
  const std::vector<Value> expected = {1, 0, 1, 0, 1};
  for (Value nm : expected) {
    Click();
    EXPECT_VAR(window.nm, nm);
  }
  EXPECT_TRUE(runtime.calls().empty()) << "a click shows nothing and sets no period";
}

// One starting combination of `n`, `mm` and `m`; `EXPECT_VAR` compares kind as well as value, so
// `kEmpty` and 0 are different cases here.
struct SavedState {
  std::string name;
  Value n, mm, m;
};

// Lets gtest name each parameter by `name` in failure output instead of dumping the struct's
// bytes.
void PrintTo(const SavedState& s, std::ostream* os) {
  *os << s.name;
}

class SaveRestoreTest : public ClickTest, public ::testing::WithParamInterface<SavedState> {};

TEST_P(SaveRestoreTest, BringsBackModeAndFlagsWithTheirKinds) {
  const SavedState& s = GetParam();
  window.n = Var(s.n);
  window.mm = Var(s.mm);
  window.m = Var(s.m);
  // `l` gets a known 16-bit value so that the moves and ticks below start from the same state in
  // every case.
  window.l = 3_i16;

  // Entering step mode copies `n`, `mm` and `m` into `n1`, `mm1` and `m1` and leaves the originals
  // as they were.
  Click();
  EXPECT_VAR(window.nm, 1);
  EXPECT_VAR(window.n1, s.n);
  EXPECT_VAR(window.mm1, s.mm);
  EXPECT_VAR(window.m1, s.m);
  EXPECT_VAR(window.n, s.n);
  EXPECT_VAR(window.mm, s.mm);
  EXPECT_VAR(window.m, s.m);

  // What step mode does meanwhile: a step request, ticks, a key.
  Move(1.0f, 1.0f);
  Tick();
  Key(45);  // "-"
  Tick();
  // Leaving puts back n, mm and m; everything else, the frame position included, stays as step
  // mode left it.
  Snapshot expected = TakeSnapshot(window);
  expected[kN] = StateOf(Var(s.n));
  expected[kMm] = StateOf(Var(s.mm));
  expected[kM] = StateOf(Var(s.m));
  // Leaving sets `nm` to a 16-bit 0, not back to empty.
  expected[kNm] = StateOf(0_i16);
  Click();
  EXPECT_EQ(TakeSnapshot(window), expected);
  EXPECT_EQ(runtime.Periods(), std::vector<std::int32_t>{}) << "step mode sets no period";
}

// Each named row becomes one test case; the lambda turns the row's name into the test name, so
// names must stay unique and usable as gtest identifiers.
INSTANTIATE_TEST_SUITE_P(
    States, SaveRestoreTest,
    ::testing::Values(SavedState{"AllEmpty", kEmpty, kEmpty, kEmpty},
                      SavedState{"FirstRun", 1, kEmpty, kEmpty},
                      SavedState{"RunningForwards", 1, 1, 0},
                      SavedState{"RunningBackwards", 1, 0, 1}, SavedState{"Stopped", 0, 0, 0},
                      SavedState{"StillView", -3, 1, 0}, SavedState{"StartRequest", 3, 0, 0},
                      SavedState{"StepRequest", -2, kEmpty, kEmpty}),
    [](const ::testing::TestParamInfo<SavedState>& info) { return info.param.name; });

// With `nm` empty or 0, the first click saves `n`, `mm` and `m` into the copies, and the second
// puts the same values back; the only net changes are `nm` becoming 0 and the copies now holding
// the current values.
TEST_F(ClickTest, TwoClicksInSpeedModeChangeOnlyTheFlag) {
  for (Value nm : {kEmpty, Value{0}}) {
    SCOPED_TRACE(::testing::Message() << "nm " << ::testing::PrintToString(Var(nm)));
    window.nm = Var(nm);
    SetState(-1, 0, 1, 8);
    Snapshot expected = TakeSnapshot(window);
    expected[kNm] = StateOf(0_i16);
    expected[kN1] = expected[kN];
    expected[kMm1] = expected[kMm];
    expected[kM1] = expected[kM];
    Click();
    Click();
    EXPECT_EQ(TakeSnapshot(window), expected);
  }
}

TEST_F(ClickTest, TwoClicksInStepModeGoBackToTheSavedValues) {
  // With `SetState(n, m, mm, l)`, this gives `n` 1, `m` 0 and `mm` 1, which is saved as `n`, `mm`,
  // `m` = 1, 1, 0.
  SetState(1, 0, 1, 8);
  Click();           // enters step mode, saves 1, 1, 0
  Move(1.0f, 1.0f);  // n = 2
  Tick();            // stops: n, m, mm = 0, 0, 0
  // The first click leaves step mode and restores 1, 1, 0; the second enters again and saves those
  // same values, so the copies match the originals and `nm` is 1.
  Click();
  Click();
  EXPECT_VAR(window.nm, 1);
  EXPECT_VAR(window.n, 1);
  EXPECT_VAR(window.mm, 1);
  EXPECT_VAR(window.m, 0);
  EXPECT_VAR(window.n1, 1);
  EXPECT_VAR(window.mm1, 1);
  EXPECT_VAR(window.m1, 0);
}

// Traces one run: 3 and 4 in speed mode, then 5 after entering step mode; the moves hold at 5,
// step back to 4 and forward to 5; leaving resumes forward with 6 and 7. Only a move back in speed
// mode sets a period (1).
TEST_F(ClickTest, SteppingThenLeavingRunsOnFromTheFrameReached) {
  Key(44);  // ","
  EXPECT_EQ(Tick(), 3);
  EXPECT_EQ(Tick(), 4);
  Click();
  EXPECT_EQ(Tick(), 5) << "entering step mode does not stop the animation";
  Move(3.0f, 4.0f);
  EXPECT_EQ(Tick(), 5) << "the first step request while running stops it";
  EXPECT_EQ(Tick(), 5);
  Move(2.0f, 4.0f);
  EXPECT_EQ(Tick(), 4);
  Move(2.0f, 4.0f);
  EXPECT_EQ(Tick(), 5);
  Click();
  EXPECT_EQ(Tick(), 6);
  EXPECT_EQ(Tick(), 7);
  EXPECT_TRUE(runtime.Periods().empty());
  Move(10.0f, 10.0f);
  EXPECT_EQ(runtime.Periods(), std::vector<std::int32_t>{1}) << "speed mode again";
}

// In step mode, `!` makes the tick show 0; leaving restores the saved `n` of 1, which overwrites
// the key's request, so the next tick goes on from 2 to 3.
TEST_F(ClickTest, KeyInStepModeIsOverwrittenOnLeaving) {
  EXPECT_EQ(Tick(), 2);
  Click();
  Key(33);  // "!"
  EXPECT_EQ(Tick(), 0);
  Click();
  EXPECT_VAR(window.n, 1);
  EXPECT_EQ(Tick(), 3);
}

TEST_F(ClickTest, StepRequestPendingWhenLeavingIsNeverCarriedOut) {
  // Stopped: `n`, `m` and `mm` are 0 and `l` is 8.
  SetState(0, 0, 0, 8);
  Click();
  Move(3.0f, 4.0f);
  // The move leaves a step request of 2 in `n`; leaving restores the saved 0 before any tick acts
  // on it, so the next tick shows 9 and no step is taken.
  EXPECT_VAR(window.n, 2);
  Click();
  EXPECT_VAR(window.n, 0);
  EXPECT_EQ(Tick(), 9);
}

TEST_F(ClickTest, RequestSavedOnEnteringIsCarriedOutAgainAfterLeaving) {
  // `n` 1, `m` 0, `mm` 1 and `l` 2; the comma then sets `n` to 3 before the click, so the saved
  // request is 3.
  SetState(1, 0, 1, 2);
  Key(44);  // ","
  Click();
  EXPECT_EQ(Tick(), 5);
  EXPECT_EQ(Tick(), 6);
  Click();
  // The restored 3 is the comma's request, so the tick after leaving acts on it again, jumping
  // from 6 to 8.
  EXPECT_VAR(window.n, 3);
  EXPECT_VAR(window.mm, 1);
  EXPECT_VAR(window.m, 0);
  EXPECT_EQ(Tick(), 8);
}

}  // namespace
}  // namespace quenwick::testing
