// The dynamic value that every window variable holds: empty, a 16-bit signed integer or a
// 32-bit float, with the value rules the handlers compute by. The integer paths are inline:
// the timer tick runs on them up to a thousand times a second.
#pragma once

#include <concepts>
#include <cstdint>

namespace quenwick {

class WindowVariable {
 public:
  enum class Kind : std::uint8_t { kEmpty, kInt16, kFloat32 };

  // Empty: reads as 0 in every arithmetic operation and comparison.
  WindowVariable() = default;
  // Only an exact std::int16_t converts implicitly, so the kind of a constant is always visible;
  // the handlers assign such constants to the variables as the window's own code does.
  template <typename T>
  // NOLINTNEXTLINE(google-explicit-constructor): the conversion above is meant to be implicit.
  requires std::same_as<T, std::int16_t> WindowVariable(T value)
      : kind_(Kind::kInt16), int16_(value) {}
  static WindowVariable Float32(float value) {
    WindowVariable v;
    v.kind_ = Kind::kFloat32;
    v.float32_ = value;
    return v;
  }

  Kind kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == Kind::kEmpty; }
  // The number the value reads as: an empty value reads as 0.
  double Number() const {
    return kind_ == Kind::kFloat32 ? static_cast<double>(float32_) : static_cast<double>(Int());
  }
  // Conversion to a 32-bit signed integer; a fraction is rounded to the nearest integer, ties to
  // even; a value beyond the range raises an overflow error.
  std::int32_t ToInt32() const { return kind_ == Kind::kFloat32 ? FloatToInt32() : Int(); }

  // Addition, subtraction and multiplication: of integers and empty values the exact result as a
  // 16-bit integer (an overflow error beyond its range); with a float operand, a float result.
  friend WindowVariable operator+(const WindowVariable& a, const WindowVariable& b) {
    return BothWhole(a, b) ? Int16Result(a.Int() + b.Int()) : FloatResult(a.Number() + b.Number());
  }
  friend WindowVariable operator-(const WindowVariable& a, const WindowVariable& b) {
    return BothWhole(a, b) ? Int16Result(a.Int() - b.Int()) : FloatResult(a.Number() - b.Number());
  }
  friend WindowVariable operator*(const WindowVariable& a, const WindowVariable& b) {
    return BothWhole(a, b) ? Int16Result(a.Int() * b.Int()) : FloatResult(a.Number() * b.Number());
  }
  // Remainder with the quotient truncated toward zero, so its sign follows the dividend (as C++'s
  // % does). Floats are first rounded to whole numbers; a divisor of 0 raises an error.
  friend WindowVariable operator%(const WindowVariable& dividend, const WindowVariable& divisor) {
    const std::int32_t b = divisor.ToInt32();
    if (b == 0) {
      ThrowDivisionByZero();
    }
    return Int16Result(dividend.ToInt32() % b);
  }

  // Numeric comparisons of the values that the operands read as.
  friend bool operator==(const WindowVariable& a, const WindowVariable& b) {
    return BothWhole(a, b) ? a.Int() == b.Int() : a.Number() == b.Number();
  }
  friend bool operator<(const WindowVariable& a, const WindowVariable& b) {
    return BothWhole(a, b) ? a.Int() < b.Int() : a.Number() < b.Number();
  }

 private:
  // Integer and empty values as a whole number; empty reads as 0.
  std::int32_t Int() const { return kind_ == Kind::kInt16 ? int16_ : 0; }
  static bool BothWhole(const WindowVariable& a, const WindowVariable& b) {
    return a.kind_ != Kind::kFloat32 && b.kind_ != Kind::kFloat32;
  }
  static WindowVariable Int16Result(std::int32_t value) {
    if (value < -32768 || value > 32767) {
      ThrowOverflow();
    }
    return WindowVariable(static_cast<std::int16_t>(value));
  }
  static WindowVariable FloatResult(double value) { return Float32(static_cast<float>(value)); }
  std::int32_t FloatToInt32() const;
  [[noreturn]] static void ThrowOverflow();
  [[noreturn]] static void ThrowDivisionByZero();

  Kind kind_ = Kind::kEmpty;
  union {
    std::int16_t int16_;
    float float32_ = 0.0f;
  };
};

namespace literals {
// `17_i16`: a 16-bit signed integer constant, the kind of every constant the handlers use.
consteval std::int16_t operator""_i16(unsigned long long value) {
  if (value > 32767) {
    throw "16-bit constant out of range";
  }
  return static_cast<std::int16_t>(value);
}
}  // namespace literals

}  // namespace quenwick
