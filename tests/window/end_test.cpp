// Ending the program by a double click or Esc: before-end method, then the end, in every state;
// a failing before-end method raises an error and does not end the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/window/window_test_support.h"

namespace quenwick::testing {
namespace {

using namespace quenwick::literals;
using CallKind = FakeRuntime::CallKind;

struct EndEvent {
  std::string name;
  std::function<void(Quenwick_Valve&)> run;
};

struct WindowState {
  std::string name;
  std::function<void(Quenwick_Valve&)> set_up;
};

void PrintTo(const EndEvent& event, std::ostream* os) {
  *os << event.name;
}
void PrintTo(const WindowState& state, std::ostream* os) {
  *os << state.name;
}

const EndEvent kDoubleClick{"DoubleClick", [](Quenwick_Valve& w) { w.OnPictureDoubleClick(); }};
const EndEvent kEsc{"Esc", [](Quenwick_Valve& w) {
                      std::int16_t code = 27;
                      w.OnPictureKey(code);
                    }};

class EndTest : public WindowTest,
                public ::testing::WithParamInterface<std::tuple<EndEvent, WindowState>> {
 protected:
  void SetUpState() {
    const auto& [event, state] = GetParam();
    state.set_up(window);
    runtime.ClearCalls();
  }
  void RunEvent() { std::get<0>(GetParam()).run(window); }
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

INSTANTIATE_TEST_SUITE_P(EveryState, EndTest,
                         ::testing::Combine(::testing::Values(kDoubleClick, kEsc),
                                            ::testing::Values(WindowState{"BeforeActivation",
                                                                          [](Quenwick_Valve&) {}},
                                                              WindowState{"FirstRun",
                                                                          [](Quenwick_Valve& w) {
                                                                            w.OnActivate();
                                                                          }},
                                                              WindowState{"RunningForwards",
                                                                          [](Quenwick_Valve& w) {
                                                                            w.OnActivate();
                                                                            std::int16_t comma = 44;
                                                                            w.OnPictureKey(comma);
                                                                            w.OnTimerTick();
                                                                          }},
                                                              WindowState{"RunningBackwards",
                                                                          [](Quenwick_Valve& w) {
                                                                            w.OnActivate();
                                                                            std::int16_t minus = 45;
                                                                            w.OnPictureKey(minus);
                                                                            w.OnTimerTick();
                                                                          }},
                                                              WindowState{"Stopped",
                                                                          [](Quenwick_Valve& w) {
                                                                            w.OnActivate();
                                                                            std::int16_t dot = 46;
                                                                            w.OnPictureKey(dot);
                                                                            w.OnTimerTick();
                                                                          }},
                                                              WindowState{"StillView",
                                                                          [](Quenwick_Valve& w) {
                                                                            w.OnActivate();
                                                                            std::int16_t bang = 33;
                                                                            w.OnPictureKey(bang);
                                                                            w.OnTimerTick();
                                                                          }},
                                                              WindowState{"StepMode",
                                                                          [](Quenwick_Valve& w) {
                                                                            w.OnActivate();
                                                                            w.OnPictureClick();
                                                                            std::int16_t button = 0;
                                                                            std::int16_t shift = 0;
                                                                            float x = 3.0f;
                                                                            float y = 4.0f;
                                                                            w.OnPictureMouseMove(
                                                                                button, shift, x,
                                                                                y);
                                                                          }})),
                         [](const ::testing::TestParamInfo<std::tuple<EndEvent, WindowState>>&
                                info) {
                           return std::get<0>(info.param).name + "In" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace quenwick::testing
