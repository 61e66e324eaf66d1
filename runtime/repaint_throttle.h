// Bounds a widget's repaints to one per display refresh: a new picture that arrives sooner than
// one refresh after the last paint waits for the rest of that refresh, and pictures arriving
// meanwhile join the same repaint.
#pragma once

#include <chrono>
#include <optional>

namespace quenwick::runtime {

class RepaintThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RepaintThrottle(Clock::duration refresh) : refresh_(refresh) {}

  // A new picture at `now`. Returns how long to wait before asking for the repaint (zero: ask
  // at once), or nothing when a repaint is already on its way and will show it.
  std::optional<Clock::duration> NewPicture(Clock::time_point now);

  // A paint, asked for or not, is being done at `now`.
  void Painted(Clock::time_point now);

 private:
  Clock::duration refresh_;
  Clock::time_point last_paint_{};
  bool pending_ = false;
};

}  // namespace quenwick::runtime
