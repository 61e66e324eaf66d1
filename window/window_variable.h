// The dynamic value that every window variable holds: empty, a 16-bit signed integer or a
// 32-bit float, with the value rules the handlers compute by.
#pragma once

#include <cstdint>
#include <variant>

namespace quenwick {

class WindowVariable {
 public:
  enum class Kind : std::uint8_t { kEmpty, kInt16, kFloat32 };

  // Empty: reads as 0 in every arithmetic operation and comparison.
  WindowVariable() = default;
  // Only an exact std::int16_t converts implicitly, so the kind of a constant is always visible.
  template <typename T>
  requires std::same_as<T, std::int16_t> WindowVariable(T value)
      : value_(value) {}  // NOLINT(google-explicit-constructor)
  static WindowVariable Float32(float value);

  Kind kind() const;
  bool IsEmpty() const { return kind() == Kind::kEmpty; }
  // The number the value reads as: an empty value reads as 0.
  double Number() const;
  // Conversion of a whole number to a 32-bit signed integer; a fraction is rounded to the
  // nearest integer, ties to even; a value beyond the range raises an overflow error.
  std::int32_t ToInt32() const;

  // Addition, subtraction and multiplication: of integers and empty values the exact result as a
  // 16-bit integer (an overflow error beyond its range); with a float operand, a float result.
  friend WindowVariable operator+(const WindowVariable& a, const WindowVariable& b);
  friend WindowVariable operator-(const WindowVariable& a, const WindowVariable& b);
  friend WindowVariable operator*(const WindowVariable& a, const WindowVariable& b);
  // Remainder with the quotient truncated toward zero: its sign follows the dividend. A divisor
  // that reads as 0 raises a division-by-zero error.
  friend WindowVariable operator%(const WindowVariable& dividend, const WindowVariable& divisor);

  // Numeric comparisons of the values that the operands read as.
  friend bool operator==(const WindowVariable& a, const WindowVariable& b);
  friend bool operator<(const WindowVariable& a, const WindowVariable& b);

 private:
  using Storage = std::variant<std::monostate, std::int16_t, float>;
  explicit WindowVariable(Storage value) : value_(value) {}

  Storage value_;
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
