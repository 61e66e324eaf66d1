// Conversions of temporary values: nearest integer with ties to even, character from code.
#include "window/conversions.h"

#include <cmath>
#include <limits>

#include "window/runtime_error.h"

namespace quenwick {

std::int32_t RoundToInt32(double value) {
  // Ties to even without depending on the floating-point environment's rounding mode.
  double nearest = std::round(value);
  if (std::fabs(value - std::trunc(value)) == 0.5 && std::fmod(nearest, 2.0) != 0.0) {
    nearest -= std::copysign(1.0, value);
  }
  if (!(nearest >= std::numeric_limits<std::int32_t>::min() &&
        nearest <= std::numeric_limits<std::int32_t>::max())) {
    throw RuntimeError("overflow");
  }
  return static_cast<std::int32_t>(nearest);
}

std::u16string CharacterFromCode(std::int32_t code) {
  if (code < -32768 || code > 65535) {
    throw RuntimeError("invalid procedure call or argument");
  }
  return std::u16string(1, static_cast<char16_t>(code & 0xFFFF));
}

}  // namespace quenwick
