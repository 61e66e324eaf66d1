// Pointer movement: the timer's period in speed mode, step requests in step mode, `XYold`, and
// the floating-point and status failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/window/window_test_support.h"

namespace quenwick::testing {
namespace {

using namespace quenwick::literals;

// Quiet NaN and infinity as 32-bit floats, used as pointer coordinates in the fault cases below.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Each test starts on an activated window with an empty call log, so runtime.calls() and
// runtime.Periods() hold only what the test's own events caused.
class MouseTest : public WindowTest {
 protected:
  void SetUp() override {
    Activate();
    runtime.ClearCalls();
  }
};

// One speed-mode position: the pointer's x and y and the timer period the handler is expected to
// set for them.
struct SpeedCase {
  std::string name;
  float x;
  float y;
  std::int32_t period;
};

// Names each case in GoogleTest output instead of dumping the struct's bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << c.name;
}

class SpeedModeTest : public MouseTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedModeTest, SetsTheNearestPeriodAndRecordsTheSum) {
  const SpeedCase& c = GetParam();
  // Speed mode is tried with nm empty and with nm Int16 0, and both must behave the same.
  for (Value nm : {kEmpty, Value{0}}) {
    SCOPED_TRACE(::testing::Message() << "nm " << ::testing::PrintToString(Var(nm)));
    runtime.ClearCalls();
    window.nm = Var(nm);
    // Here n = -3, m = 1, mm = 0 and l = 4, and speed mode must leave all of them alone.
    SetState(-3, 1, 0, 4);
    Snapshot expected = TakeSnapshot(window);
    // The sum is taken in 32-bit float, the type XYold stores, so the expected Float32 matches the
    // stored one bit for bit.
    const float sum = c.x + c.y;
    expected[kXYold] = StateOf(WindowVariable::Float32(sum));
    Move(c.x, c.y);
    // There is exactly one call in the log, and it is the period, so a speed-mode move shows no
    // picture.
    EXPECT_EQ(runtime.Periods(), std::vector<std::int32_t>{c.period});
    EXPECT_EQ(runtime.calls().size(), 1U);
    EXPECT_EQ(TakeSnapshot(window), expected) << "only XYold changes";
  }
}

// The expected periods here fit 1 + x·y/500, rounded to the nearest integer with ties to even.
// Inside gives 1 + 100/500 = 1.2 → 1, Product250 gives 1.5 → 2, Product750 gives 2.5 → 2,
// ProductMinus1250 gives -1.5 → -2 and FarOut gives 1 + 2000 = 2001. JustUnder250 gives 1 and not
// 2 because its exact product lies below 250.
INSTANTIATE_TEST_SUITE_P(
    Positions, SpeedModeTest,
    ::testing::Values(
        SpeedCase{"Inside", 10.0f, 10.0f, 1}, SpeedCase{"Origin", 0.0f, 0.0f, 1},
        SpeedCase{"FarCorner", 14.955003f, 14.925012f, 1},
        SpeedCase{"VisibleCorner", 11.8f, 12.1f, 1},
        SpeedCase{"Product250TieGoesToTwo", 20.0f, 12.5f, 2},
        SpeedCase{"Product750TieGoesToTwo", 30.0f, 25.0f, 2}, SpeedCase{"Sixteen", 16.0f, 16.0f, 2},
        SpeedCase{"ProductMinus250TieGoesToZero", -20.0f, 12.5f, 0},
        SpeedCase{"ProductMinus750TieGoesToZero", -60.0f, 12.5f, 0},
        SpeedCase{"ProductMinus1250TieGoesToMinusTwo", -100.0f, 12.5f, -2},
        SpeedCase{"FarOut", 1000.0f, 1000.0f, 2001},
        // Exact products a hair off a halfway point whose 32-bit float rounding lands on it.
        SpeedCase{"JustUnder250", 0x1.400006p+4f, 0x1.8ffff8p+3f, 1},
        SpeedCase{"JustOver750", 0x1.400014p+4f, 0x1.2bffeep+5f, 3},
        SpeedCase{"JustOverMinus250", 0x1.400006p+4f, -0x1.8ffff8p+3f, 1}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });

// Repeating the same position still sets the period each time, and XYold keeps only the last sum,
// 1 + 2 = 3.
TEST_F(MouseTest, EveryMovementSetsThePeriodAgain) {
  Move(10.0f, 10.0f);
  Move(10.0f, 10.0f);
  Move(1.0f, 2.0f);
  EXPECT_EQ(runtime.Periods(), (std::vector<std::int32_t>{1, 1, 1}));
  EXPECT_SAME_VAR(window.XYold, WindowVariable::Float32(3.0f));
}

// An empty xy_old means XYold starts empty, and request is the value of n the move must leave.
struct StepCase {
  std::string name;
  std::optional<float> xy_old;
  float x;
  float y;
  std::int16_t request;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

class StepModeTest : public MouseTest, public ::testing::WithParamInterface<StepCase> {};

// In step mode (nm = 1) the sum x + y is compared with XYold: a sum below it writes n = -2, any
// other sum writes n = 2, and XYold then takes the sum. The old n is replaced whatever its value
// or kind.
TEST_P(StepModeTest, RequestsAStepByTheChangeOfTheSum) {
  const StepCase& c = GetParam();
  // The n before the move covers the still view, running, stopped, a start request and empty.
  for (Value n : {Value{1}, Value{-3}, Value{0}, Value{3}, kEmpty}) {
    SCOPED_TRACE(::testing::Message() << "n " << ::testing::PrintToString(Var(n)));
    window.nm = 1_i16;
    // Here m = 0, mm = 1 and l = 6, and all three must come through the move unchanged.
    SetState(n, 0, 1, 6);
    window.XYold = c.xy_old ? WindowVariable::Float32(*c.xy_old) : WindowVariable();
    Snapshot expected = TakeSnapshot(window);
    const float sum = c.x + c.y;
    expected[kN] = StateOf(c.request);
    expected[kXYold] = StateOf(WindowVariable::Float32(sum));
    Move(c.x, c.y);
    EXPECT_EQ(TakeSnapshot(window), expected) << "only n and XYold change";
  }
  // This is checked once after all five rounds, and none of them may touch the timer.
  EXPECT_TRUE(runtime.calls().empty()) << "step mode leaves the period alone";
}

// Smaller gives 9 + 10 = 19 < 20, so -2. Equal gives 11 + 9 = 20, which is not below 20, so 2. An
// empty XYold reads as zero, so FirstHalfBelow's -0.5 gives -2 while FirstAtTheOrigin's 0 gives 2.
// TinyDecrease's sum 0.99999994 is just below 1.
INSTANTIATE_TEST_SUITE_P(
    Movements, StepModeTest,
    ::testing::Values(StepCase{"Smaller", 20.0f, 9.0f, 10.0f, -2},
                      StepCase{"Larger", 19.0f, 9.0f, 10.5f, 2},
                      StepCase{"Equal", 20.0f, 11.0f, 9.0f, 2},
                      StepCase{"FirstComparesWithZero", std::nullopt, 3.0f, 4.0f, 2},
                      StepCase{"FirstAtTheOrigin", std::nullopt, 0.0f, 0.0f, 2},
                      StepCase{"FirstHalfAbove", std::nullopt, 0.25f, 0.25f, 2},
                      StepCase{"FirstHalfBelow", std::nullopt, -0.25f, -0.25f, -2},
                      // 1e8 - 1 rounds to 1e8 as a 32-bit float: equal, so forwards.
                      StepCase{"EqualOnlyAsFloat", 1e8f, 1e8f, -1.0f, 2},
                      StepCase{"TinyDecrease", 1.0f, 0.5f, 0.49999994f, -2}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// The first move (19 < 20) asks for a step back, and the second (19.5 ≥ 19) overwrites it with a
// step forward. Only the last request survives, so the tick moves l from 6 to 7 and shows 8. The
// next tick, with the request taken and n at 0, shows 8 again.
TEST_F(MouseTest, TwoMovementsBeforeOneTickMakeOneRequest) {
  window.nm = 1_i16;
  SetState(0, 0, 0, 6);
  window.XYold = WindowVariable::Float32(20.0f);
  Move(9.0f, 10.0f);
  Move(9.0f, 10.5f);
  EXPECT_VAR(window.n, 2);
  EXPECT_EQ(Tick(), 8);
  EXPECT_EQ(Tick(), 8);
}

// The still view shows element 0. A step-mode move replaces n = -3 with a request, so the next
// tick moves one forward from l = 6 and shows 8.
TEST_F(MouseTest, StepModeMovementEndsTheStillView) {
  window.nm = 1_i16;
  SetState(-3, 0, 0, 6);
  EXPECT_EQ(Tick(), 0);
  Move(3.0f, 4.0f);
  EXPECT_EQ(Tick(), 8);
}

// Coordinates that no period or sum can be made of: the handler raises an error and changes
// nothing, whatever `XYold` held.
struct FaultCase {
  std::string name;
  float x;
  float y;
  std::vector<Value> step_flags;  // values of `nm` in which the case is tried
  bool floating_point_fault;      // else an overflow of the period
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class MovementFaultTest : public MouseTest, public ::testing::WithParamInterface<FaultCase> {};

// Each case runs in every listed mode, with XYold both empty and holding 7.5. The state must come
// out unchanged, and no period may be set in any round.
TEST_P(MovementFaultTest, RaisesAndKeepsTheState) {
  const FaultCase& c = GetParam();
  for (Value nm : c.step_flags) {
    for (bool had_xy_old : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "nm " << ::testing::PrintToString(Var(nm))
                                        << (had_xy_old ? ", XYold 7.5" : ", XYold empty"));
      window.nm = Var(nm);
      window.XYold = had_xy_old ? WindowVariable::Float32(7.5f) : WindowVariable();
      SetState(1, 0, 1, 3);
      const Snapshot before = TakeSnapshot(window);
      // A floating-point case must raise FloatingPointFault. An overflow case must raise a
      // RuntimeError that is not a FloatingPointFault, and returning normally is a failure too.
      if (c.floating_point_fault) {
        EXPECT_THROW(Move(c.x, c.y), FloatingPointFault);
      } else {
        try {
          Move(c.x, c.y);
          ADD_FAILURE() << "no error";
        } catch (const FloatingPointFault&) {
          ADD_FAILURE() << "a floating-point fault where an overflow was expected";
        } catch (const RuntimeError&) {
        }
      }
      EXPECT_EQ(TakeSnapshot(window), before);
    }
  }
  EXPECT_TRUE(runtime.Periods().empty());
}

const std::vector<Value> kBothModes = {kEmpty, Value{1}};

// In step mode the sum 3e38 + 3e38 exceeds the largest float. With nm empty the same coordinates
// fail on the period instead, because their product of 9e76 is far outside int32.
INSTANTIATE_TEST_SUITE_P(
    Coordinates, MovementFaultTest,
    ::testing::Values(FaultCase{"NaNX", kNaN, 3.0f, kBothModes, true},
                      FaultCase{"NaNY", 3.0f, kNaN, kBothModes, true},
                      FaultCase{"InfiniteX", kInf, 3.0f, kBothModes, true},
                      FaultCase{"MinusInfiniteY", 3.0f, -kInf, kBothModes, true},
                      FaultCase{"InfiniteTimesZero", kInf, 0.0f, kBothModes, true},
                      FaultCase{"OppositeInfinities", kInf, -kInf, kBothModes, true},
                      FaultCase{"SumBeyondTheFloatRangeInStepMode", 3e38f, 3e38f, {1}, true},
                      FaultCase{"PeriodBeyondTheInt32Range", 3e38f, 3e38f, {kEmpty}, false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Because fail_set_interval makes the period call fail, each move raises RuntimeError and XYold
// keeps its old value. The fake still records the attempted period 1 for both moves, so the sum is
// stored only after the period call succeeds.
TEST_F(MouseTest, FailedPeriodIsAnErrorAndKeepsXYold) {
  runtime.fail_set_interval = true;
  for (bool had_xy_old : {false, true}) {
    SCOPED_TRACE(had_xy_old ? "XYold 7.5" : "XYold empty");
    window.XYold = had_xy_old ? WindowVariable::Float32(7.5f) : WindowVariable();
    const Snapshot before = TakeSnapshot(window);
    EXPECT_THROW(Move(10.0f, 10.0f), RuntimeError);
    EXPECT_EQ(TakeSnapshot(window), before);
  }
  EXPECT_EQ(runtime.Periods(), (std::vector<std::int32_t>{1, 1}));
}

}  // namespace
}  // namespace quenwick::testing
