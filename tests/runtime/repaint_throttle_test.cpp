// At most one repaint per display refresh, always of the latest picture.
#include <QTest>
#include <chrono>
#include <optional>

#include "runtime/repaint_throttle.h"

using quenwick::runtime::RepaintThrottle;
using namespace std::chrono_literals;

namespace {

// A made-up time an hour past the clock's epoch, so the tests can go back an hour from it and
// still have a valid time point.
const RepaintThrottle::Clock::time_point kNow{1h};
// The refresh is 16 ms, so `NewPicture` answers waits measured against a 16 ms gap.
constexpr RepaintThrottle::Clock::duration kRefresh = 16ms;
using Wait = std::optional<RepaintThrottle::Clock::duration>;

}  // namespace

class RepaintThrottleTest : public QObject {
  Q_OBJECT

 private slots:
  void TheFirstPictureIsPaintedAtOnce() {
    RepaintThrottle throttle(kRefresh);
    QCOMPARE(throttle.NewPicture(kNow), Wait(0ms));
  }

  void PicturesBeforeThePaintJoinIt() {
    RepaintThrottle throttle(kRefresh);
    QVERIFY(throttle.NewPicture(kNow).has_value());
    // While a repaint is already pending, later pictures get no new wait and join that repaint.
    QCOMPARE(throttle.NewPicture(kNow + 1ms), Wait());
    QCOMPARE(throttle.NewPicture(kNow + 2ms), Wait());
  }

  void APictureWithinARefreshOfThePaintWaitsForTheRest() {
    RepaintThrottle throttle(kRefresh);
    throttle.NewPicture(kNow);
    throttle.Painted(kNow + 1ms);
    // The paint at 1 ms allows the next at 17 ms, so a picture at 5 ms waits 17 − 5 = 12 ms. The
    // picture at 6 ms then finds that repaint pending.
    QCOMPARE(throttle.NewPicture(kNow + 5ms), Wait(12ms));
    QCOMPARE(throttle.NewPicture(kNow + 6ms), Wait());
  }

  void APaintForAnyReasonCountsAsTheLast() {
    RepaintThrottle throttle(kRefresh);
    throttle.Painted(kNow);
    // The paint at 0 ms was not asked for, yet a picture at 10 ms still waits 16 − 10 = 6 ms.
    QCOMPARE(throttle.NewPicture(kNow + 10ms), Wait(6ms));
  }

  void APictureAfterARefreshIsPaintedAtOnce() {
    RepaintThrottle throttle(kRefresh);
    throttle.NewPicture(kNow);
    throttle.Painted(kNow);
    // A picture exactly one refresh after the paint is not held back.
    QCOMPARE(throttle.NewPicture(kNow + kRefresh), Wait(0ms));
  }

  // A picture every millisecond for a second, each repaint done as soon as it is due: paints
  // stay a refresh apart.
  void RepaintsStayARefreshApartUnderAStreamOfPictures() {
    using TimePoint = RepaintThrottle::Clock::time_point;
    // `TimePoint::max()` marks "no repaint due", since no loop time ever reaches it.
    constexpr TimePoint kNone = TimePoint::max();
    RepaintThrottle throttle(kRefresh);
    TimePoint due = kNone;
    // The last paint is put an hour back, so the first paint passes the spacing check.
    TimePoint last_paint = kNow - 1h;
    int repaints = 0;
    for (TimePoint now = kNow; now < kNow + 1s; now += 1ms) {
      if (now >= due) {
        QVERIFY(now - last_paint >= kRefresh);
        throttle.Painted(now);
        last_paint = now;
        due = kNone;
        ++repaints;
      }
      if (const Wait wait = throttle.NewPicture(now)) {
        // A new wait may only come when no repaint is outstanding.
        QCOMPARE(due, kNone);
        due = now + *wait;
      }
    }
    // One second holds about 1000 / 16 ≈ 62 refreshes, and the bounds leave a margin around that.
    QVERIFY(repaints >= 55 && repaints <= 63);
  }
};

QTEST_APPLESS_MAIN(RepaintThrottleTest)
#include "repaint_throttle_test.moc"
