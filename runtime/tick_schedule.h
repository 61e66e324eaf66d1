// The timer's schedule as plain arithmetic on a steady clock: when each tick is due, how many
// ticks a late wake-up owes, and how long to sleep until the next one. Kept apart from the event
// loop so that its rules can be checked with made-up times.
#pragma once

#include <chrono>
#include <cstdint>

namespace quenwick::runtime {

class TickSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  // A late wake-up delivers the ticks that fell due within this span before it (at least one),
  // so that short stalls of the event loop lose no tick; older ones are skipped, whole periods
  // at a time, rather than delivered in a burst.
  static constexpr std::chrono::milliseconds kCatchUpSpan{100};

  // The first tick is due one period after `start`. Periods below 1 ms count as 1 ms.
  TickSchedule(std::int32_t period_ms, Clock::time_point start);

  // A new period restarts the countdown from `now`; the period in force changes nothing.
  void SetPeriod(std::int32_t period_ms, Clock::time_point now);
  std::chrono::milliseconds Period() const { return period_; }

  // Ticks owed at `now`, and the schedule moved on past them. Deadlines stay on the grid of
  // start + k * period, so lateness never shifts later ticks.
  int TakeDueTicks(Clock::time_point now);

  // Time from `now` until the next tick is due; zero when one is already due.
  Clock::duration UntilNext(Clock::time_point now) const;

 private:
  std::chrono::milliseconds period_;
  Clock::time_point next_due_;
};

}  // namespace quenwick::runtime
