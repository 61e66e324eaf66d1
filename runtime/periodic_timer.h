// `Timer1`: a periodic timer on an absolute schedule. It sleeps on a single-shot precise Qt
// timer re-armed against its own deadlines, and on each wake-up delivers every tick owed.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>

#include "runtime/tick_schedule.h"

namespace quenwick::runtime {

class PeriodicTimer final : public QObject {
  Q_OBJECT

 public:
  // Runs from construction: the first tick comes one period later.
  explicit PeriodicTimer(std::int32_t period_ms, QObject* parent = nullptr);

  // Periods below 1 ms run at 1 ms; see TickSchedule for what a change of period does.
  void SetPeriod(std::int32_t period_ms);
  std::chrono::milliseconds Period() const { return schedule_.Period(); }

 signals:
  void Tick();

 private:
  void Wake();
  void Arm();

  TickSchedule schedule_;
  QTimer wake_;
  // Bumped by SetPeriod, so that a burst of owed ticks stops when a tick changes the period.
  std::uint64_t generation_ = 0;
};

}  // namespace quenwick::runtime
