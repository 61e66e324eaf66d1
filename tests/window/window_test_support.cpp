// Helpers shared by the window tests.
#include "tests/window/window_test_support.h"

#include <bit>

namespace quenwick {

// Prints the kind and the number, for example Int16(17), and any kind outside the three prints as
// "unknown kind".
void PrintTo(const WindowVariable& value, std::ostream* os) {
  switch (value.kind()) {
    case WindowVariable::Kind::kEmpty:
      *os << "Empty";
      return;
    case WindowVariable::Kind::kInt16:
      *os << "Int16(" << value.Number() << ")";
      return;
    case WindowVariable::Kind::kFloat32:
      *os << "Float32(" << value.Number() << ")";
      return;
  }
  *os << "unknown kind";
}

}  // namespace quenwick

namespace quenwick::testing {

// An empty optional becomes an empty variable, and any other value becomes an Int16 of that value.
WindowVariable Var(Value value) {
  return value ? WindowVariable(*value) : WindowVariable();
}

::testing::AssertionResult SameValue(const char* actual_expr, const char* expected_expr,
                                     const WindowVariable& actual, const WindowVariable& expected) {
  // Both kind and number must match, so Int16 2 and Float32 2 differ here even though == treats
  // them as equal.
  if (actual.kind() == expected.kind() && actual.Number() == expected.Number()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << actual_expr << " is " << ::testing::PrintToString(actual) << ", expected "
         << expected_expr << " = " << ::testing::PrintToString(expected);
}

VariableState StateOf(const WindowVariable& value) {
  return {value.kind(), value.Number()};
}

Snapshot TakeSnapshot(const Quenwick_Valve& w) {
  // The order must follow the Slot enum, or snapshot[kXYold] and the other slots would name the
  // wrong variable.
  const std::array<const WindowVariable*, 21> all = {
      &w.k,   &w.l,  &w.m,   &w.mm,  &w.n,  &w.nn,   &w.m1, &w.mm1, &w.n1,  &w.st,   &w.ke,
      &w.ke1, &w.nm, &w.nmm, &w.yyy, &w.hl, &w.updo, &w.v1, &w.v2,  &w.spe, &w.XYold};
  Snapshot snapshot{};
  for (std::size_t i = 0; i < all.size(); ++i) {
    snapshot[i] = StateOf(*all[i]);
  }
  return snapshot;
}

std::ostream& operator<<(std::ostream& os, const VariableState& state) {
  // Indexes by the kind's underlying value, taken in the order Empty, Int16, Float32.
  static constexpr const char* kKinds[] = {"Empty", "Int16", "Float32"};
  return os << kKinds[static_cast<int>(state.kind)] << "(" << state.number << ")";
}

std::string NameOf(EndEvent event) {
  // Any value other than kDoubleClick is named Esc.
  return event == EndEvent::kDoubleClick ? "DoubleClick" : "Esc";
}

void PrintTo(EndEvent event, std::ostream* os) {
  *os << NameOf(event);
}

void SendEnd(Quenwick_Valve& window, EndEvent event) {
  if (event == EndEvent::kDoubleClick) {
    window.OnPictureDoubleClick();
  } else {
    // OnPictureKey takes the code by non-const reference, so the code must first be put in a local
    // variable.
    std::int16_t esc = kEsc;
    window.OnPictureKey(esc);
  }
}

int WindowTest::Tick() {
  // Counting from the size before the tick keeps the check right even when the log was not
  // cleared.
  const std::size_t before = runtime.calls().size();
  window.OnTimerTick();
  const std::vector<FakeRuntime::Call>& calls = runtime.calls();
  // Anything but exactly one new call of the picture kind is reported, and kNotShown is returned.
  if (calls.size() != before + 1 ||
      calls.back().kind != FakeRuntime::CallKind::kSetPicture1Picture) {
    ADD_FAILURE() << "a tick makes exactly one call on the runtime, setting Picture1's picture";
    return kNotShown;
  }
  return calls.back().argument;
}

void WindowTest::Key(std::int16_t code) {
  std::int16_t key = code;
  window.OnPictureKey(key);
  EXPECT_EQ(key, code) << "the key code comes back unchanged";
}

void WindowTest::Move(float x, float y) {
  std::int16_t button = 1;
  std::int16_t shift = 0;
  float x_arg = x;
  float y_arg = y;
  window.OnPictureMouseMove(button, shift, x_arg, y_arg);
  // The arguments are compared as bit patterns so that NaN and -0.0 are checked exactly, since ==
  // calls NaN unequal to itself.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(x_arg), std::bit_cast<std::uint32_t>(x));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(y_arg), std::bit_cast<std::uint32_t>(y));
  EXPECT_EQ(button, 1);
  EXPECT_EQ(shift, 0);
}

// Only n, m, mm and l are written, and the other 17 variables keep their values.
void WindowTest::SetState(Value n, Value m, Value mm, Value l) {
  window.n = Var(n);
  window.m = Var(m);
  window.mm = Var(mm);
  window.l = Var(l);
}

}  // namespace quenwick::testing
