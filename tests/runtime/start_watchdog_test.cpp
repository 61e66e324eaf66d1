// The start watchdog: past its limit it ends the program with one failure line naming what the
// start waited for; disarmed in time it never fires.
#include "runtime/start_watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace quenwick::runtime {
namespace {

using std::chrono::milliseconds;

TEST(StartWatchdogTest, PastTheLimitSaysWhatItWaitedForAndEndsWithStatusOne) {
  EXPECT_EXIT(
      {
        StartWatchdog watchdog(milliseconds(1000));
        watchdog.Waiting("the X server at DISPLAY=:1");
        watchdog.Waiting("the session bus at unix:path=/run/user/7/bus");
        std::this_thread::sleep_for(milliseconds(5000));
        std::_Exit(0);
      },
      testing::ExitedWithCode(1),
      "^quenwick-valve: the window was not shown within 1 s; waiting for the session bus at "
      "unix:path=/run/user/7/bus\n$");
}

TEST(StartWatchdogTest, DisarmedBeforeTheLimitStaysSilent) {
  EXPECT_EXIT(
      {
        StartWatchdog watchdog(milliseconds(1000));
        watchdog.Waiting("the X server at DISPLAY=:1");
        watchdog.Disarm();
        std::this_thread::sleep_for(milliseconds(1500));
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace quenwick::runtime
