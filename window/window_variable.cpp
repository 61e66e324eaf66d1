// Value rules of the window variables.
#include "window/window_variable.h"

#include <cmath>
#include <limits>

#include "window/conversions.h"
#include "window/runtime_error.h"

namespace quenwick {
namespace {

bool IsFloat(const WindowVariable& v) {
  return v.kind() == WindowVariable::Kind::kFloat32;
}

// An integer result of the value rules: the exact result if it fits 16 bits, else an error.
WindowVariable Int16Result(std::int32_t value) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    throw RuntimeError("overflow");
  }
  return WindowVariable(static_cast<std::int16_t>(value));
}

// Integers and empty values read exactly as 32-bit integers; floats round to the nearest.
std::int32_t WholeNumber(const WindowVariable& v) {
  return v.ToInt32();
}

template <typename IntOp, typename FloatOp>
WindowVariable Arithmetic(const WindowVariable& a, const WindowVariable& b, IntOp int_op,
                          FloatOp float_op) {
  if (IsFloat(a) || IsFloat(b)) {
    return WindowVariable::Float32(static_cast<float>(float_op(a.Number(), b.Number())));
  }
  return Int16Result(int_op(WholeNumber(a), WholeNumber(b)));
}

}  // namespace

WindowVariable WindowVariable::Float32(float value) {
  return WindowVariable(Storage(value));
}

WindowVariable::Kind WindowVariable::kind() const {
  switch (value_.index()) {
    case 1:
      return Kind::kInt16;
    case 2:
      return Kind::kFloat32;
    default:
      return Kind::kEmpty;
  }
}

double WindowVariable::Number() const {
  if (const auto* i = std::get_if<std::int16_t>(&value_)) {
    return *i;
  }
  if (const auto* f = std::get_if<float>(&value_)) {
    return *f;
  }
  return 0.0;
}

std::int32_t WindowVariable::ToInt32() const {
  if (const auto* i = std::get_if<std::int16_t>(&value_)) {
    return *i;
  }
  return RoundToInt32(Number());
}

WindowVariable operator+(const WindowVariable& a, const WindowVariable& b) {
  return Arithmetic(
      a, b, [](std::int32_t x, std::int32_t y) { return x + y; },
      [](double x, double y) { return x + y; });
}

WindowVariable operator-(const WindowVariable& a, const WindowVariable& b) {
  return Arithmetic(
      a, b, [](std::int32_t x, std::int32_t y) { return x - y; },
      [](double x, double y) { return x - y; });
}

WindowVariable operator*(const WindowVariable& a, const WindowVariable& b) {
  return Arithmetic(
      a, b, [](std::int32_t x, std::int32_t y) { return x * y; },
      [](double x, double y) { return x * y; });
}

WindowVariable operator%(const WindowVariable& dividend, const WindowVariable& divisor) {
  const std::int32_t a = WholeNumber(dividend);
  const std::int32_t b = WholeNumber(divisor);
  if (b == 0) {
    throw RuntimeError("division by zero");
  }
  // C++'s % truncates the quotient toward zero, so the remainder takes the dividend's sign.
  return Int16Result(a % b);
}

bool operator==(const WindowVariable& a, const WindowVariable& b) {
  return a.Number() == b.Number();
}

bool operator<(const WindowVariable& a, const WindowVariable& b) {
  return a.Number() < b.Number();
}

}  // namespace quenwick
