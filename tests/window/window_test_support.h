// Helpers shared by the window tests: writing and comparing window variables by kind and value,
// a snapshot of all 21 variables, and a fixture holding a window on the fake runtime.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "tests/window/fake_runtime.h"
#include "window/quenwick_valve.h"
#include "window/window_variable.h"

namespace quenwick {

// Lets GoogleTest print a window variable with its kind.
void PrintTo(const WindowVariable& value, std::ostream* os);

}  // namespace quenwick

namespace quenwick::testing {

// A value a test writes or expects: empty or a 16-bit integer.
using Value = std::optional<std::int16_t>;
inline constexpr Value kEmpty{};

WindowVariable Var(Value value);

// Same kind and same number: Int16 0, Float32 0 and empty are three different values here.
::testing::AssertionResult SameValue(const char* actual_expr, const char* expected_expr,
                                     const WindowVariable& actual, const WindowVariable& expected);
#define EXPECT_VAR(actual, expected) \
  EXPECT_PRED_FORMAT2(::quenwick::testing::SameValue, actual, ::quenwick::testing::Var(expected))
#define EXPECT_SAME_VAR(actual, expected) \
  EXPECT_PRED_FORMAT2(::quenwick::testing::SameValue, actual, expected)

// Kind and number of each of the 21 window variables, in declaration order.
struct VariableState {
  WindowVariable::Kind kind;
  double number;
  friend bool operator==(const VariableState&, const VariableState&) = default;
};
using Snapshot = std::array<VariableState, 21>;
// Positions in a snapshot.
enum Slot : std::size_t {
  kK,
  kL,
  kM,
  kMm,
  kN,
  kNn,
  kM1,
  kMm1,
  kN1,
  kSt,
  kKe,
  kKe1,
  kNm,
  kNmm,
  kYyy,
  kHl,
  kUpdo,
  kV1,
  kV2,
  kSpe,
  kXYold,
};
VariableState StateOf(const WindowVariable& value);
Snapshot TakeSnapshot(const Quenwick_Valve& window);
std::ostream& operator<<(std::ostream& os, const VariableState& state);

// The code of Esc as the keyboard sends it; the tests say it themselves, so that a wrong code in
// the window shows.
inline constexpr std::int16_t kEsc = 27;

// The two events that end the program.
enum class EndEvent : std::uint8_t { kDoubleClick, kEsc };
std::string NameOf(EndEvent event);
void PrintTo(EndEvent event, std::ostream* os);
void SendEnd(Quenwick_Valve& window, EndEvent event);

// A window on a fresh fake runtime, with one-line forms of the events a test sends.
class WindowTest : public ::testing::Test {
 protected:
  // Runs activation with nothing inside its yields.
  void Activate() { window.OnActivate(); }
  // Runs one tick and returns the index of the picture it gave `Picture1` (kNoPicture if empty).
  int Tick();
  // Returned by Tick when the tick did not show exactly one picture (already reported).
  static constexpr int kNotShown = -2;
  // Sends a key and checks that its code comes back unchanged.
  void Key(std::int16_t code);
  // Sends a pointer movement and checks that its arguments come back unchanged.
  void Move(float x, float y);
  void SetState(Value n, Value m, Value mm, Value l);

  FakeRuntime runtime;
  Quenwick_Valve window{runtime};
};

}  // namespace quenwick::testing
