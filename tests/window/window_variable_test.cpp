// The window variable's value rules: kinds, the empty rule, integer arithmetic, the modulo rule,
// comparisons, copies and conversions.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/window/window_test_support.h"
#include "window/runtime_error.h"
#include "window/window_variable.h"

namespace quenwick::testing {
namespace {

using Kind = WindowVariable::Kind;
using namespace quenwick::literals;

// Float32 keeps the 32-bit value, so Number() returns 0.1f widened to double rather than 0.1.
TEST(WindowVariableTest, KindsOfTheThreeValues) {
  const WindowVariable empty{};
  EXPECT_EQ(empty.kind(), Kind::kEmpty);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.Number(), 0.0);

  const WindowVariable whole = 17_i16;
  EXPECT_EQ(whole.kind(), Kind::kInt16);
  EXPECT_FALSE(whole.IsEmpty());
  EXPECT_EQ(whole.Number(), 17.0);

  const WindowVariable negative = std::int16_t{-32768};
  EXPECT_EQ(negative.kind(), Kind::kInt16);
  EXPECT_EQ(negative.Number(), -32768.0);

  const WindowVariable fraction = WindowVariable::Float32(0.1f);
  EXPECT_EQ(fraction.kind(), Kind::kFloat32);
  EXPECT_FALSE(fraction.IsEmpty());
  EXPECT_EQ(fraction.Number(), static_cast<double>(0.1f)) << "kept as a 32-bit float";
}

// An empty value compares as 0: it equals Int16 0 and another empty, is below 1 and is above -1.
TEST(WindowVariableTest, EmptyReadsAsZeroInComparisons) {
  const WindowVariable empty{};
  EXPECT_TRUE(empty == 0_i16);
  EXPECT_FALSE(empty == 1_i16);
  EXPECT_FALSE(empty != 0_i16);
  EXPECT_TRUE(empty != 1_i16);
  EXPECT_FALSE(empty == std::int16_t{-3});
  EXPECT_TRUE(empty == WindowVariable());
  EXPECT_TRUE(empty < 1_i16);
  EXPECT_FALSE(empty < 0_i16);
  EXPECT_TRUE(std::int16_t{-1} < empty);
}

// Equality compares numbers across kinds, so Float32 2.0 equals Int16 2 and Float32 0 equals
// empty.
TEST(WindowVariableTest, EqualityOfNumbers) {
  EXPECT_TRUE(WindowVariable(18_i16) == 18_i16);
  EXPECT_FALSE(WindowVariable(18_i16) == 17_i16);
  EXPECT_TRUE(WindowVariable(std::int16_t{-2}) != 2_i16);
  EXPECT_TRUE(WindowVariable::Float32(2.0f) == 2_i16) << "equal numbers of different kinds";
  EXPECT_FALSE(WindowVariable::Float32(2.5f) == 2_i16);
  EXPECT_TRUE(WindowVariable::Float32(0.0f) == WindowVariable());
}

// The less-than the mouse handler makes: a float sum on the left, `XYold` on the right.
struct LessThanCase {
  float left;
  WindowVariable right;
  bool less;
};

// The left side is wrapped as a Float32 before comparing. An empty right side reads as 0, so 0 is
// not below it and -0.5 is. The 19.5 and 19.500002 case checks that the tiny gap is not lost.
TEST(WindowVariableTest, FloatLessThanFloatOrEmpty) {
  const std::vector<LessThanCase> cases = {
      {0.5f, WindowVariable(), false},
      {-0.5f, WindowVariable(), true},
      {0.0f, WindowVariable(), false},
      {19.0f, WindowVariable::Float32(20.0f), true},
      {20.0f, WindowVariable::Float32(20.0f), false},
      {20.5f, WindowVariable::Float32(20.0f), false},
      {19.5f, WindowVariable::Float32(19.500002f), true},
      {-1e30f, WindowVariable::Float32(-1e29f), true},
  };
  for (const LessThanCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << " < " << ::testing::PrintToString(c.right));
    EXPECT_EQ(WindowVariable::Float32(c.left) < c.right, c.less);
  }
}

// op combines the two operands, and its result is compared with result by both kind and number.
struct ArithmeticCase {
  const char* name;
  std::function<WindowVariable(const WindowVariable&, const WindowVariable&)> op;
  Value a;
  Value b;
  Value result;
};

// Every result must be an exact Int16, with an empty operand counting as 0. 181 * 181 = 32761
// fits, while 182 * 182 = 33124 would not.
TEST(WindowVariableTest, IntegerArithmeticIsExactAndStaysInt16) {
  const auto add = [](const WindowVariable& a, const WindowVariable& b) { return a + b; };
  const auto sub = [](const WindowVariable& a, const WindowVariable& b) { return a - b; };
  const auto mul = [](const WindowVariable& a, const WindowVariable& b) { return a * b; };
  const std::vector<ArithmeticCase> cases = {
      {"empty + 1", add, kEmpty, 1, 1},
      {"1 + empty", add, 1, kEmpty, 1},
      {"empty + empty", add, kEmpty, kEmpty, 0},
      {"17 + 17", add, 17, 17, 34},
      {"17 + 1", add, 17, 1, 18},
      {"0 + 17", add, 0, 17, 17},
      {"-1 + 3", add, -1, 3, 2},
      {"32766 + 1", add, 32766, 1, 32767},
      {"6 - 1", sub, 6, 1, 5},
      {"(l + 1) - m with m empty", sub, 5, kEmpty, 5},
      {"empty - 1", sub, kEmpty, 1, -1},
      {"0 - 1", sub, 0, 1, -1},
      {"-32767 - 1", sub, -32767, 1, -32768},
      {"empty * empty", mul, kEmpty, kEmpty, 0},
      {"0 * 18", mul, 0, 18, 0},
      {"2 * 18", mul, 2, 18, 36},
      {"-3 * 5", mul, -3, 5, -15},
      {"181 * 181", mul, 181, 181, 32761},
  };
  for (const ArithmeticCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_VAR(c.op(Var(c.a), Var(c.b)), c.result);
  }
}

// With l, hl and v2 all empty, (1 + l) + hl * v2 is 1 + 0 + 0 * 0 = 1.
TEST(WindowVariableTest, FrameIndexBeforeActivationIsOne) {
  const WindowVariable l{};
  const WindowVariable hl{};
  const WindowVariable v2{};
  EXPECT_VAR((1_i16 + l) + hl * v2, 1);
}

// 32767 + 1, -32768 - 1 and 200 * 200 = 40000 all leave the int16 range and must raise rather than
// wrap.
TEST(WindowVariableTest, IntegerResultBeyondInt16IsAnError) {
  const WindowVariable max = std::int16_t{32767};
  const WindowVariable min = std::int16_t{-32768};
  EXPECT_THROW(max + 1_i16, RuntimeError);
  EXPECT_THROW(min - 1_i16, RuntimeError);
  EXPECT_THROW(WindowVariable(200_i16) * 200_i16, RuntimeError);
}

// A Float32 on either side, including alongside an empty value, makes the result Float32, for
// example 1.5 + 1 = 2.5.
TEST(WindowVariableTest, FloatOperandGivesFloatResult) {
  EXPECT_SAME_VAR(WindowVariable::Float32(1.5f) + 1_i16, WindowVariable::Float32(2.5f));
  EXPECT_SAME_VAR(WindowVariable() + WindowVariable::Float32(0.25f),
                  WindowVariable::Float32(0.25f));
}

struct ModuloCase {
  Value dividend;
  Value divisor;
  Value result;
};

// The remainder takes the dividend's sign, as C++ % does. -19 = -1 · 18 - 1 gives -1, 19 mod -18
// gives 1, and -32768 = -1820 · 18 - 8 gives -8. An empty dividend reads as 0.
TEST(WindowVariableTest, ModuloTruncatesTheQuotientTowardZero) {
  const std::vector<ModuloCase> cases = {
      {19, 18, 1},    {-1, 18, -1}, {-19, 18, -1},   {-18, 18, 0},   {17, 18, 17},
      {18, 18, 0},    {34, 18, 16}, {35, 18, 17},    {0, 18, 0},     {kEmpty, 18, 0},
      {1, 2, 1},      {2, 2, 0},    {19, -18, 1},    {-19, -18, -1}, {-32768, 18, -8},
      {32767, 18, 7}, {5, 1, 0},    {-32768, -1, 0}, {7, 32767, 7},  {-7, -32768, -7},
  };
  for (const ModuloCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(Var(c.dividend)) << " mod "
                                      << ::testing::PrintToString(Var(c.divisor)));
    EXPECT_VAR(Var(c.dividend) % Var(c.divisor), c.result);
  }
}

// With v1 = 17 and v2 = 18, adding 17 and then taking mod 18 moves one back (0 → 17, 17 → 16), and
// adding 1 moves one forward (17 → 0). Mod 2 toggles a flag from empty to 1 and from 1 to 0.
TEST(WindowVariableTest, CycleArithmeticWrapsBothWays) {
  const WindowVariable v1 = 17_i16;
  const WindowVariable v2 = 18_i16;
  EXPECT_VAR((0_i16 + v1) % v2, 17);
  EXPECT_VAR((WindowVariable(17_i16) + 1_i16) % v2, 0);
  EXPECT_VAR((WindowVariable(17_i16) + v1) % v2, 16);
  EXPECT_VAR((WindowVariable() + 1_i16) % 2_i16, 1);
  EXPECT_VAR((WindowVariable(1_i16) + 1_i16) % 2_i16, 0);
}

// An empty divisor reads as 0, so it raises just as a zero divisor does.
TEST(WindowVariableTest, ModuloByZeroOrEmptyIsAnError) {
  EXPECT_THROW(WindowVariable(5_i16) % WindowVariable(), RuntimeError);
  EXPECT_THROW(WindowVariable(5_i16) % 0_i16, RuntimeError);
  EXPECT_THROW(WindowVariable() % WindowVariable(), RuntimeError);
}

// The destination starts as Float32 7.0, so the assignment must change its kind as well as its
// number. Copy construction is checked alongside it.
TEST(WindowVariableTest, CopyKeepsValueAndKind) {
  const std::vector<WindowVariable> sources = {WindowVariable(),
                                               WindowVariable(0_i16),
                                               WindowVariable(1_i16),
                                               WindowVariable(std::int16_t{-3}),
                                               WindowVariable::Float32(19.5f),
                                               WindowVariable::Float32(0.0f)};
  for (const WindowVariable& source : sources) {
    SCOPED_TRACE(::testing::PrintToString(source));
    WindowVariable destination = WindowVariable::Float32(7.0f);
    destination = source;
    EXPECT_SAME_VAR(destination, source);
    const WindowVariable constructed = source;
    EXPECT_SAME_VAR(constructed, source);
  }
}

TEST(WindowVariableTest, AssignmentReplacesTheKind) {
  WindowVariable v = WindowVariable::Float32(2.5f);
  v = 3_i16;
  EXPECT_VAR(v, 3);
  v = WindowVariable();
  EXPECT_VAR(v, kEmpty);
  v = WindowVariable::Float32(-0.5f);
  EXPECT_SAME_VAR(v, WindowVariable::Float32(-0.5f));
}

// Floats round to the nearest integer with ties to even: 2.5 → 2, 3.5 → 4 and -2.5 → -2. 3e9 is
// beyond int32 and NaN has no integer value, so both raise.
TEST(WindowVariableTest, ConversionToInt32) {
  EXPECT_EQ(WindowVariable().ToInt32(), 0);
  EXPECT_EQ(WindowVariable(18_i16).ToInt32(), 18);
  EXPECT_EQ(WindowVariable(std::int16_t{-32768}).ToInt32(), -32768);
  EXPECT_EQ(WindowVariable::Float32(2.5f).ToInt32(), 2);
  EXPECT_EQ(WindowVariable::Float32(3.5f).ToInt32(), 4);
  EXPECT_EQ(WindowVariable::Float32(-2.5f).ToInt32(), -2);
  EXPECT_EQ(WindowVariable::Float32(1.4f).ToInt32(), 1);
  EXPECT_THROW(WindowVariable::Float32(3e9f).ToInt32(), RuntimeError);
  EXPECT_THROW(WindowVariable::Float32(std::numeric_limits<float>::quiet_NaN()).ToInt32(),
               RuntimeError);
}

}  // namespace
}  // namespace quenwick::testing
