// Standard descriptors and SIGPIPE, set before the toolkit opens any connection.
#include "runtime/process_setup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace quenwick::runtime {

void PrepareProcess() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    // The lower descriptors are open by now, so this takes the number of the closed one.
    const int opened = ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
    if (opened != descriptor) {
      std::_Exit(1);
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace quenwick::runtime
