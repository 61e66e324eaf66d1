// The timer tick: moves the frame position by the animation mode and shows one frame.
#include "window/quenwick_valve.h"

namespace quenwick {

using namespace literals;

void Quenwick_Valve::OnTimerTick() {
  if (n == kStillView) {
    CheckStatus(runtime_.SetPicture1Picture(pic[0]), "Picture1", "IPictureBox", "Picture");
    return;
  }

  // Until activation has set the cycle length, every rule below would divide by zero: the tick
  // then moves nothing and leaves a pending request for later.
  if (v2 != 0_i16) {
    if (n == kStartBackwardsRequest) {
      l = (l + v1) % v2;
      mm = 0_i16;
      m = 1_i16;
      n = kRunning;
    }
    if (n == kStartForwardsRequest) {
      l = (l + 1_i16) % v2;
      m = 0_i16;
      mm = 1_i16;
      n = kRunning;
    }
    if (n == kStepBackRequest) {
      // A set direction flag cancels the step: running gives way to a stop on the current frame.
      l = (l + v1 + m + mm) % v2;
      mm = 0_i16;
      m = 0_i16;
      n = kStopped;
    }
    if (n == kStepForwardRequest) {
      l = (l + 1_i16 - m - mm) % v2;
      mm = 0_i16;
      m = 0_i16;
      n = kStopped;
    }
    const bool running = n != kStopped;
    const bool not_backwards = m == 0_i16;
    if (running && not_backwards) {
      l = (l + n) % v2;
    }
    if (m == 1_i16) {
      l = (l + v1) % v2;
    }
  }

  const std::int32_t index = (1_i16 + l + hl * v2).ToInt32();
  CheckStatus(runtime_.SetPicture1Picture(pic.at(static_cast<std::size_t>(index))), "Picture1",
              "IPictureBox", "Picture");
}

}  // namespace quenwick
