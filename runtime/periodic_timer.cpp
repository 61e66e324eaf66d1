// `Timer1` on the event loop: wake at the next deadline, deliver the ticks owed, sleep again.
#include "runtime/periodic_timer.h"

namespace quenwick::runtime {

PeriodicTimer::PeriodicTimer(std::int32_t period_ms, QObject* parent)
    : QObject(parent), schedule_(period_ms, TickSchedule::Clock::now()) {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &PeriodicTimer::Wake);
  Arm();
}

void PeriodicTimer::SetPeriod(std::int32_t period_ms) {
  const std::chrono::milliseconds before = schedule_.Period();
  schedule_.SetPeriod(period_ms, TickSchedule::Clock::now());
  if (schedule_.Period() != before) {
    ++generation_;
    Arm();
  }
}

void PeriodicTimer::Wake() {
  const std::uint64_t generation = generation_;
  for (int owed = schedule_.TakeDueTicks(TickSchedule::Clock::now());
       owed > 0 && generation == generation_; --owed) {
    emit Tick();
  }
  if (generation == generation_) {
    Arm();
  }
}

// Qt's timers count whole milliseconds: rounding the sleep up means a wake-up is never early,
// and the ticks that fall due meanwhile are delivered by the catch-up.
void PeriodicTimer::Arm() {
  const auto sleep =
      std::chrono::ceil<std::chrono::milliseconds>(schedule_.UntilNext(TickSchedule::Clock::now()));
  wake_.start(sleep);
}

}  // namespace quenwick::runtime
