// Errors raised inside a handler. None is caught by the window's own code: each ends the handler
// and passes on to the forms runtime.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quenwick {

class RuntimeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An invalid operation, a division by zero or an overflow in a floating-point computation.
class FloatingPointFault : public RuntimeError {
 public:
  FloatingPointFault() : RuntimeError("floating-point fault") {}
};

// The result of a call on the window or one of its controls.
enum class Status : unsigned char { kOk, kFailed };

// A failure status becomes a runtime error naming the object, its interface and the method.
void CheckStatus(Status status, std::string_view object, std::string_view interface_name,
                 std::string_view method);

}  // namespace quenwick
