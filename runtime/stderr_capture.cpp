// Descriptor 2 on an anonymous file while held, then back on the saved copy of stderr.
#include "runtime/stderr_capture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>

namespace quenwick::runtime {

StderrCapture::StderrCapture()
    : held_(::memfd_create("held-stderr", MFD_CLOEXEC)),
      stderr_copy_(::fcntl(2, F_DUPFD_CLOEXEC, 3)) {
  // Release undoes whichever steps succeeded, leaving descriptor 2 on stderr and nothing held.
  if (held_ < 0 || stderr_copy_ < 0 || ::dup2(held_, 2) < 0) {
    Release();
  }
}

StderrCapture::~StderrCapture() {
  Release();
}

std::string StderrCapture::Release() {
  std::string written;
  if (stderr_copy_ >= 0) {
    ::dup2(stderr_copy_, 2);
    ::close(stderr_copy_);
    // Reset to -1 so that later calls and the destructor skip this step.
    stderr_copy_ = -1;
  }
  if (held_ >= 0) {
    std::array<char, 4096> buffer{};
    ssize_t n = 0;
    // Since dup2, descriptor 2 and `held_` share one file offset, which is now at the end. pread
    // reads from 0 without moving it, and the loop stops when it returns 0 or fails.
    for (off_t offset = 0; (n = ::pread(held_, buffer.data(), buffer.size(), offset)) > 0;
         offset += n) {
      written.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(held_);
    held_ = -1;
  }
  return written;
}

}  // namespace quenwick::runtime
