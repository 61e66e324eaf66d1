// The status check of calls on the window and its controls.
#include "window/runtime_error.h"

namespace quenwick {

void CheckStatus(Status status, std::string_view object, std::string_view interface_name,
                 std::string_view method) {
  if (status == Status::kOk) {
    return;
  }
  std::string message = "method '";
  message.append(method).append("' of interface '").append(interface_name);
  message.append("' of '").append(object).append("' failed");
  throw RuntimeError(message);
}

}  // namespace quenwick
