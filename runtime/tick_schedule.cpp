// The timer's absolute schedule: deadlines on a fixed grid, with bounded catch-up.
#include "runtime/tick_schedule.h"

#include <algorithm>

namespace quenwick::runtime {
namespace {

std::chrono::milliseconds AcceptedPeriod(std::int32_t period_ms) {
  // Zero and negative periods become 1 ms, so no division in TakeDueTicks is by zero.
  return std::chrono::milliseconds(std::max<std::int32_t>(period_ms, 1));
}

}  // namespace

TickSchedule::TickSchedule(std::int32_t period_ms, Clock::time_point start)
    : period_(AcceptedPeriod(period_ms)), next_due_(start + period_) {}

void TickSchedule::SetPeriod(std::int32_t period_ms, Clock::time_point now) {
  const std::chrono::milliseconds period = AcceptedPeriod(period_ms);
  if (period == period_) {
    return;
  }
  period_ = period;
  next_due_ = now + period_;
}

int TickSchedule::TakeDueTicks(Clock::time_point now) {
  if (now < next_due_) {
    return 0;
  }
  // With a 10 ms period, the next tick due at 100 ms and now at 135 ms: due = 35 / 10 + 1 = 4
  // ticks (100, 110, 120, 130).
  const std::int64_t due = (now - next_due_) / period_ + 1;
  // The span allows 100 / 10 = 10, clamped to the 4 due. A 50 ms period allows only 2, and at 200
  // ms the 0 is raised to 1.
  const std::int64_t owed = std::clamp<std::int64_t>(kCatchUpSpan / period_, 1, due);
  // Every due deadline is passed over, delivered or not: 100 + 4 × 10 = 140 ms.
  next_due_ += period_ * due;
  return static_cast<int>(owed);
}

TickSchedule::Clock::duration TickSchedule::UntilNext(Clock::time_point now) const {
  return std::max(next_due_ - now, Clock::duration::zero());
}

}  // namespace quenwick::runtime
