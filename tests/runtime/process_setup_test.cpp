// Process set-up, each case in a child process of its own: closed standard descriptors come
// back on /dev/null, a pipe without a reader does not end the program, and stderr output held
// while the toolkit starts is returned with stderr restored.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "runtime/process_setup.h"
#include "runtime/stderr_capture.h"

namespace quenwick::runtime {
namespace {

bool IsDevNull(int descriptor) {
  struct stat opened {};
  struct stat null {};
  return ::fstat(descriptor, &opened) == 0 && ::stat("/dev/null", &null) == 0 &&
         S_ISCHR(opened.st_mode) && opened.st_rdev == null.st_rdev;
}

class ClosedDescriptorTest : public testing::TestWithParam<int> {};

TEST_P(ClosedDescriptorTest, IsOpenedOnDevNullAndLaterFilesGetOtherNumbers) {
  const int closed = GetParam();
  EXPECT_EXIT(
      {
        ::close(closed);
        PrepareProcess();
        const int later = ::open("/etc/hostname", O_RDONLY);
        std::_Exit(IsDevNull(closed) && later > 2 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(StandardDescriptors, ClosedDescriptorTest, testing::Values(0, 1, 2));

TEST(ProcessSetupTest, AllThreeClosedAreAllOpened) {
  EXPECT_EXIT(
      {
        ::close(0);
        ::close(1);
        ::close(2);
        PrepareProcess();
        std::_Exit(IsDevNull(0) && IsDevNull(1) && IsDevNull(2) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// Exits 0 when a write to a pipe whose reader is gone fails with EPIPE.
[[noreturn]] void WriteToPipeWithoutReader() {
  std::array<int, 2> ends{};
  if (::pipe(ends.data()) != 0) {
    std::_Exit(2);
  }
  ::close(ends[0]);
  PrepareProcess();
  const bool failed = ::write(ends[1], "x", 1) == -1 && errno == EPIPE;
  std::_Exit(failed ? 0 : 1);
}

TEST(ProcessSetupTest, WritingToAPipeWithoutReaderFailsInsteadOfEndingTheProgram) {
  EXPECT_EXIT(WriteToPipeWithoutReader(), testing::ExitedWithCode(0), "");
}

TEST(StderrCaptureTest, HoldsWhatIsWrittenToDescriptorTwoAndRestoresIt) {
  EXPECT_EXIT(
      {
        StderrCapture capture;
        const std::string said = "Invalid MIT-MAGIC-COOKIE-1 key\n";
        if (::write(2, said.data(), said.size()) < 0) {
          std::_Exit(2);
        }
        const bool held = capture.Release() == said && capture.Release().empty();
        const std::string after = "after release\n";
        if (::write(2, after.data(), after.size()) < 0) {
          std::_Exit(2);
        }
        std::_Exit(held ? 0 : 1);
      },
      testing::ExitedWithCode(0), "^after release\n$");
}

}  // namespace
}  // namespace quenwick::runtime
