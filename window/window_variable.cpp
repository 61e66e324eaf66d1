// The rarely taken paths of the value rules: float conversion and the errors.
#include "window/window_variable.h"

#include "window/conversions.h"
#include "window/runtime_error.h"

namespace quenwick {

std::int32_t WindowVariable::FloatToInt32() const {
  return RoundToInt32(float32_);
}

void WindowVariable::ThrowOverflow() {
  throw RuntimeError("overflow");
}

void WindowVariable::ThrowDivisionByZero() {
  throw RuntimeError("division by zero");
}

}  // namespace quenwick
