// The timer's schedule with made-up times: first tick, no drift, catch-up, periods.
#include <QTest>
#include <chrono>
#include <vector>

#include "runtime/tick_schedule.h"

using quenwick::runtime::TickSchedule;
using namespace std::chrono_literals;
using Wakes = std::vector<std::pair<std::chrono::microseconds, int>>;

namespace {

// A made-up start time; all wake-up times are offsets from it.
const TickSchedule::Clock::time_point kStart{1h};

}  // namespace

class TickScheduleTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row: the period, then wake-up times after the start with the ticks each must deliver.
  void DeliversTheTicksDueOnAFixedGrid_data() {
    QTest::addColumn<int>("period_ms");
    QTest::addColumn<Wakes>("wakes");
    // With 500 ms the ticks fall on multiples of 500 ms from the start. 499.999 ms is still 1 µs
    // early, and 500 ms gives one tick.
    QTest::newRow("first tick one period after the start, never sooner")
        << 500 << Wakes{{499'999us, 0}, {500'000us, 1}, {999'999us, 0}, {1'000'000us, 1}};
    // With 10 ms, the wakes at 10.7 and 20.2 ms each take one tick. 35 ms takes the 30 ms tick,
    // 39.9 ms takes none, and 40 ms takes the tick still on the grid.
    QTest::newRow("late wake-ups do not shift later deadlines")
        << 10 << Wakes{{10'700us, 1}, {20'200us, 1}, {35'000us, 1}, {39'900us, 0}, {40'000us, 1}};
    // At 5.5 ms the ticks at 1 to 5 ms are due, so 5 are delivered. At 9 ms the ticks at 7, 8 and
    // 9 ms give 3.
    QTest::newRow("a stall at 1 ms is caught up tick by tick")
        << 1 << Wakes{{5'500us, 5}, {5'900us, 0}, {6'000us, 1}, {9'000us, 3}};
    // At 250.5 ms, 250 ticks are due but only 100 are delivered. The next tick stays on the
    // whole-millisecond grid at 251 ms.
    QTest::newRow("a stall longer than the catch-up span skips the oldest ticks")
        << 1 << Wakes{{250'500us, 100}, {250'999us, 0}, {251'000us, 1}};
    // By 1.7 s the ticks at 0.5, 1.0 and 1.5 s are due, but one is delivered, and the next still
    // comes at 2.0 s.
    QTest::newRow("a long period delivers one tick however late, and keeps its grid")
        << 500 << Wakes{{1'700'000us, 1}, {1'999'000us, 0}, {2'000'000us, 1}};
  }
  void DeliversTheTicksDueOnAFixedGrid() {
    QFETCH(int, period_ms);
    QFETCH(Wakes, wakes);
    TickSchedule schedule(period_ms, kStart);
    for (const auto& [after, ticks] : wakes) {
      QCOMPARE(schedule.TakeDueTicks(kStart + after), ticks);
    }
  }

  void PeriodsBelowOneMillisecondRunAtOne_data() {
    QTest::addColumn<int>("period_ms");
    QTest::addColumn<int>("accepted_ms");
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -250 << 1;
    // Even the smallest `int32` is accepted as 1 ms.
    QTest::newRow("most negative") << std::numeric_limits<std::int32_t>::min() << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("largest") << std::numeric_limits<std::int32_t>::max()
                             << std::numeric_limits<std::int32_t>::max();
  }
  void PeriodsBelowOneMillisecondRunAtOne() {
    QFETCH(int, period_ms);
    QFETCH(int, accepted_ms);
    // The schedule starts at 500 ms, so the accepted value is seen to replace a different period.
    TickSchedule schedule(500, kStart);
    schedule.SetPeriod(period_ms, kStart + 1ms);
    QCOMPARE(schedule.Period().count(), accepted_ms);
  }

  void AZeroPeriodNeitherStopsNorFloods() {
    TickSchedule schedule(0, kStart);
    // A zero period behaves as 1 ms: the first tick is one millisecond away.
    QCOMPARE(schedule.UntilNext(kStart), TickSchedule::Clock::duration(1ms));
    QCOMPARE(schedule.TakeDueTicks(kStart + 1ms), 1);
    // Asking again at the same time gives nothing, so a zero period cannot deliver the same tick
    // twice.
    QCOMPARE(schedule.TakeDueTicks(kStart + 1ms), 0);
  }

  void ANewPeriodRestartsTheCountdownFromNow() {
    TickSchedule schedule(500, kStart);
    // The countdown starts at the change at 300 ms, so the next tick is at 301 ms, not on the old
    // 500 ms grid.
    schedule.SetPeriod(1, kStart + 300ms);
    QCOMPARE(schedule.TakeDueTicks(kStart + 300ms + 999us), 0);
    QCOMPARE(schedule.TakeDueTicks(kStart + 301ms), 1);
  }

  void ThePeriodInForceKeepsTheSchedule() {
    TickSchedule schedule(500, kStart);
    // Setting the period already in force leaves the grid alone, so the tick stays at 500 ms.
    schedule.SetPeriod(500, kStart + 300ms);
    QCOMPARE(schedule.TakeDueTicks(kStart + 500ms), 1);
    schedule.SetPeriod(1, kStart + 600ms);
    // 0 is accepted as 1 ms, the period set at 600 ms. So the 601 ms deadline stays instead of
    // moving to 601.5 ms.
    schedule.SetPeriod(0, kStart + 600ms + 500us);
    QCOMPARE(schedule.TakeDueTicks(kStart + 601ms), 1);
  }

  void UntilNextIsTheTimeLeftAndZeroOnceDue() {
    TickSchedule schedule(500, kStart);
    // 500 − 200 = 300 ms left.
    QCOMPARE(schedule.UntilNext(kStart + 200ms), TickSchedule::Clock::duration(300ms));
    // 200 ms past the deadline gives zero, not a negative time.
    QCOMPARE(schedule.UntilNext(kStart + 700ms), TickSchedule::Clock::duration::zero());
  }
};

QTEST_APPLESS_MAIN(TickScheduleTest)
#include "tick_schedule_test.moc"
