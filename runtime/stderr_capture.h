// Holds back what libraries write straight to stderr while the toolkit starts (the X library
// writes the server's refusal there itself), so that it can join one failure line instead.
#pragma once

#include <string>

namespace quenwick::runtime {

class StderrCapture {
 public:
  // Points descriptor 2 at an anonymous file. Without a descriptor to spare nothing is held.
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Points descriptor 2 back at stderr and returns what was written meanwhile; later calls
  // return nothing.
  std::string Release();

 private:
  int held_ = -1;
  int stderr_copy_ = -1;
};

}  // namespace quenwick::runtime
