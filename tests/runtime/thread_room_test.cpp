// The room left under the user's limit on threads: the figures read from /proc, and the room
// a process of a user with no other task finds under a small limit.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "runtime/thread_room.h"

namespace quenwick::runtime {
namespace {

struct LoadavgCase {
  std::string_view text;
  std::size_t tasks;
};

class SystemTasksTest : public testing::TestWithParam<LoadavgCase> {};

TEST_P(SystemTasksTest, IsTheTotalAfterTheSlash) {
  EXPECT_EQ(SystemTasks(GetParam().text), GetParam().tasks);
}

INSTANTIATE_TEST_SUITE_P(Texts, SystemTasksTest,
                         testing::Values(LoadavgCase{"7.98 7.79 5.79 2/217 5217\n", 217},
                                         LoadavgCase{"0.00 0.00 0.00 1/48213 99\n", 48213},
                                         LoadavgCase{"0.00 0.00 0.00 1 99\n", 0},
                                         LoadavgCase{"", 0}),
                         [](const auto& info) { return "Text" + std::to_string(info.index); });

constexpr std::string_view kStatus =
    "Name:\tquenwick-valve\nUmask:\t0022\nState:\tS (sleeping)\nTgid:\t4242\n"
    "Uid:\t1000\t0\t1000\t1000\nGid:\t1000\t1000\t1000\t1000\nThreads:\t7\n"
    "SigQ:\t0/95000\n";

TEST(TasksOfProcessTest, TakesTheRealUserIdAndTheThreads) {
  const ProcessTasks process = TasksOfProcess(kStatus);
  EXPECT_TRUE(process.read);
  EXPECT_EQ(process.real_uid, 1000u);
  EXPECT_EQ(process.threads, 7u);
}

TEST(TasksOfProcessTest, IsUnreadWithoutEitherLine) {
  for (const std::string_view cut : {"Uid:", "Threads:"}) {
    std::string status(kStatus);
    status.replace(status.find(cut), cut.size(), "Xxx:");
    EXPECT_FALSE(TasksOfProcess(status).read) << cut;
  }
  EXPECT_FALSE(TasksOfProcess("").read);
}

std::set<unsigned long> UidsInUse() {
  std::set<unsigned long> uids;
  DIR* proc = opendir("/proc");
  while (const dirent* entry = proc != nullptr ? readdir(proc) : nullptr) {
    std::ifstream status(std::string("/proc/") + entry->d_name + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("Uid:")) {
        uids.insert(std::strtoul(line.c_str() + 4, nullptr, 10));
      }
    }
  }
  if (proc != nullptr) {
    closedir(proc);
  }
  return uids;
}

// Becomes user `uid`, sets the limit on the user's tasks and ends with status 0 if the room
// found is `expected`.
[[noreturn]] void ExitWithRoom(rlim_t threads, unsigned long uid, std::size_t expected) {
  rlimit limit{};
  limit.rlim_cur = threads;
  limit.rlim_max = threads;
  const bool set =
      setgid(gid_t(uid)) == 0 && setuid(uid_t(uid)) == 0 && setrlimit(RLIMIT_NPROC, &limit) == 0;
  std::_Exit(set && RoomForThreads() == expected ? 0 : 1);
}

TEST(RoomForThreadsTest, IsTheLimitLessTheUsersTasks) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root, to become a user with no other task";
  }
  const std::set<unsigned long> taken = UidsInUse();
  unsigned long uid = 61000;
  while (taken.contains(uid)) {
    ++uid;
  }
  // The child is the user's one task.
  EXPECT_EXIT(ExitWithRoom(10, uid, 9), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quenwick::runtime
