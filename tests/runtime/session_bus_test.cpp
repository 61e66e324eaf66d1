// The session bus decision: a bus the session names is used, and with none named the toolkit
// gets no bus, never a launched one.
#include "runtime/session_bus.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace quenwick::runtime {
namespace {

struct BusCase {
  const char* name;
  BusEnvironment environment;
  std::optional<std::string> existing;
  friend void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }
};

class ExistingSessionBusTest : public testing::TestWithParam<BusCase> {};

TEST_P(ExistingSessionBusTest, FollowsTheBusLibrarysLookupWithoutLaunching) {
  EXPECT_EQ(ExistingSessionBus(GetParam().environment), GetParam().existing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExistingSessionBusTest,
    testing::Values(
        BusCase{"address_given",
                {"unix:path=/run/user/7/bus", std::nullopt, false},
                "unix:path=/run/user/7/bus"},
        BusCase{"address_wins_over_runtime_dir",
                {"tcp:host=h,port=1", "/run/user/7", true},
                "tcp:host=h,port=1"},
        BusCase{
            "runtime_dir_bus", {std::nullopt, "/run/user/7", true}, "unix:path=/run/user/7/bus"},
        BusCase{"runtime_dir_without_own_bus", {std::nullopt, "/run/user/7", false}, std::nullopt},
        BusCase{"nothing_set", {std::nullopt, std::nullopt, false}, std::nullopt}),
    [](const testing::TestParamInfo<BusCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quenwick::runtime
