// The repaint throttle's arithmetic.
#include "runtime/repaint_throttle.h"

#include <algorithm>

namespace quenwick::runtime {

std::optional<RepaintThrottle::Clock::duration> RepaintThrottle::NewPicture(Clock::time_point now) {
  if (pending_) {
    return std::nullopt;
  }
  pending_ = true;
  // The wait is the rest of the refresh. With the last paint at 0 ms, a 16 ms refresh and a
  // picture at 10 ms, it waits 6 ms; at 20 ms the negative remainder becomes zero.
  return std::max(last_paint_ + refresh_ - now, Clock::duration::zero());
}

void RepaintThrottle::Painted(Clock::time_point now) {
  pending_ = false;
  last_paint_ = now;
}

}  // namespace quenwick::runtime
