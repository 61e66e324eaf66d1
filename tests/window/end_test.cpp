// Ending the program by a double click or Esc: before-end method, then the end, in every state;
// a failing before-end method raises an error and does not end the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/window/window_test_support.h"

namespace quenwick::testing {
namespace {

using namespace quenwick::literals;
using CallKind = FakeRuntime::CallKind;

// The state the window is brought to before the end: activated or not, then a key and a tick, or
// step mode and a pointer movement.
struct WindowState {
  std::string name;
  bool activated;
  std::optional<char> key_then_tick;
  bool step_mode;
};

void PrintTo(const WindowState& state, std::ostream* os) {
  *os << state.name;
}

const WindowState kStates[] = {
    {"BeforeActivation", false, std::nullopt, false},
    {"FirstRun", true, std::nullopt, false},
    {"RunningForwards", true, ',', false},
    {"RunningBackwards", true, '-', false},
    {"Stopped", true, '.', false},
    {"StillView", true, '!', false},
    {"StepMode", true, std::nullopt, true},
};

class EndTest : public WindowTest,
                public ::testing::WithParamInterface<std::tuple<EndEvent, WindowState>> {
 protected:
  void SetUpState() {
    const WindowState& state = std::get<1>(GetParam());
    if (state.activated) {
      Activate();
    }
    if (state.key_then_tick) {
      Key(*state.key_then_tick);
      window.OnTimerTick();
    }
    if (state.step_mode) {
      window.OnPictureClick();
      Move(3.0f, 4.0f);
    }
    runtime.ClearCalls();
  }
  void RunEvent() { SendEnd(window, std::get<0>(GetParam())); }
};

TEST_P(EndTest, CallsBeforeEndThenEndsAndChangesNothing) {
  SetUpState();
  const Snapshot before = TakeSnapshot(window);
  EXPECT_THROW(RunEvent(), ProgramEnded);
  EXPECT_EQ(runtime.calls(), (std::vector<FakeRuntime::Call>{{CallKind::kBeforeEnd, 0},
                                                             {CallKind::kEndProgram, 0}}));
  EXPECT_EQ(TakeSnapshot(window), before);
}

TEST_P(EndTest, FailingBeforeEndIsAnErrorNamingTheWindowAndDoesNotEnd) {
  SetUpState();
  const Snapshot before = TakeSnapshot(window);
  runtime.fail_before_end = true;
  try {
    RunEvent();
    ADD_FAILURE() << "the end sequence returned";
  } catch (const RuntimeError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Quenwick_Valve"), std::string::npos) << message;
    EXPECT_NE(message.find("BeforeEnd"), std::string::npos) << message;
  } catch (const ProgramEnded&) {
    ADD_FAILURE() << "the program ended after a failed before-end method";
  }
  EXPECT_EQ(runtime.calls(), (std::vector<FakeRuntime::Call>{{CallKind::kBeforeEnd, 0}}));
  EXPECT_FALSE(runtime.ended());
  EXPECT_EQ(TakeSnapshot(window), before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryState, EndTest,
    ::testing::Combine(::testing::Values(EndEvent::kDoubleClick, EndEvent::kEsc),
                       ::testing::ValuesIn(kStates)),
    [](const ::testing::TestParamInfo<std::tuple<EndEvent, WindowState>>& info) {
      return NameOf(std::get<0>(info.param)) + "In" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace quenwick::testing
