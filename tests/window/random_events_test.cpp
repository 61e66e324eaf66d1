// A long seeded stream of random events (ticks, keys, pointer movements, clicks, activations with
// events inside their yields, now and then the end) with the animation's invariants checked
// after every event.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "tests/window/window_test_support.h"

namespace quenwick::testing {
namespace {

// This fixed seed for std::mt19937_64, whose output the standard fixes, makes every run replay the
// same stream, so any failure reproduces.
constexpr std::uint64_t kSeed = 0x5EED'0A1F'2026'0001;
constexpr long kEvents = 1'000'000;

// Each kind's letter is what Fail prints for it in the event log.
enum class EventKind : char {
  kTick = 'T',
  kKey = 'K',
  kMove = 'M',
  kClick = 'C',
  kActivate = 'A',
  kDoubleClick = 'D',
};

// Here number is the event's place in the whole stream, and depth is 0 for a top-level event and 1
// for an event run inside a yield.
struct EventRecord {
  long number;
  int depth;
  EventKind kind;
  std::int32_t code;
  float x;
  float y;
};

class RandomEvents {
 public:
  explicit RandomEvents(long limit) : limit_(limit), rng_(kSeed) { NewWindow(); }

  // Runs the stream; returns the first violation found, or nothing.
  std::optional<std::string> Run() {
    // Top-level events run one at a time until the limit or the first failure. A ProgramEnded
    // closes the current window and the stream goes on with a fresh one, while any other exception
    // is a failure.
    while (count_ < limit_ && !failure_) {
      try {
        Event(0);
      } catch (const ProgramEnded&) {
        NewWindow();
      } catch (const std::exception& error) {
        Fail(std::string("unexpected error: ") + error.what());
      }
      // CheckShown reads only the newest call, so clearing the log after each top-level event
      // loses nothing it needs.
      runtime_->ClearCalls();
    }
    return failure_;
  }

  long count() const { return count_; }
  int windows() const { return windows_; }

 private:
  void NewWindow() {
    // The old window is destroyed first, so it never outlives the runtime it was built on.
    window_.reset();
    runtime_ = std::make_unique<FakeRuntime>();
    window_ = std::make_unique<Quenwick_Valve>(*runtime_);
    activated_ = false;
    ++windows_;
    // At each yield, 0 to 3 more events run at depth 1, stopping early at the limit or at the
    // first failure.
    runtime_->AtEveryYield([this](int) {
      const std::uint64_t inside = Uniform(4);
      for (std::uint64_t i = 0; i < inside && count_ < limit_ && !failure_; ++i) {
        Event(1);
      }
    });
  }

  std::uint64_t Uniform(std::uint64_t n) { return rng_() % n; }
  float Between(float low, float high) {
    // This keeps the top 24 bits of the 64-bit draw and divides them by 2^24, giving a unit in [0,
    // 1) that a float holds exactly. Top bits 0x800000, for example, give 0.5.
    const float unit = static_cast<float>(rng_() >> 40) / static_cast<float>(1 << 24);
    return low + (high - low) * unit;
  }

  void Event(int depth) {
    // The number is taken before the event runs, so events nested in its yields get later numbers.
    EventRecord record{count_++, depth, EventKind::kTick, 0, 0.0f, 0.0f};
    // Out of 10,000 draws there are 40% ticks, 15% keys, 25% moves, 17.95% clicks, 2% activations
    // and 0.05% ends.
    const std::uint64_t pick = Uniform(10'000);
    if (pick < 4'000) {
      record.kind = EventKind::kTick;
    } else if (pick < 5'500) {
      record.kind = EventKind::kKey;
      record.code = Uniform(2) == 0 ? kCommandKeys[Uniform(kCommandKeys.size())].character
                                    : static_cast<std::int16_t>(rng_());
      // Only the end branch below may send Esc, so a drawn key that happens to be Esc becomes 'q'.
      if (record.code == kEsc) {
        record.code = 'q';
      }
    } else if (pick < 8'000) {
      record.kind = EventKind::kMove;
      if (Uniform(10) < 7) {
        record.x = Between(0.0f, 14.955003f);
        record.y = Between(0.0f, 14.925012f);
      } else {
        record.x = Between(-100.0f, 100.0f);
        record.y = Between(-100.0f, 100.0f);
      }
    } else if (pick < 9'795) {
      record.kind = EventKind::kClick;
    } else if (pick < 9'995) {
      // An activation drawn inside a yield becomes a tick, so activations never nest.
      record.kind = depth == 0 ? EventKind::kActivate : EventKind::kTick;
    } else {
      record.kind = Uniform(2) == 0 ? EventKind::kDoubleClick : EventKind::kKey;
      record.code = kEsc;
    }
    // The record is written before Apply, so the event that fails is the newest entry in the log.
    history_[static_cast<std::size_t>(record.number) % history_.size()] = record;
    Apply(record);
  }

  void Apply(const EventRecord& record) {
    Quenwick_Valve& w = *window_;
    switch (record.kind) {
      case EventKind::kTick: {
        // This is read before the tick, which may change n.
        const bool still = w.n == kStillView;
        w.OnTimerTick();
        CheckShown(still);
        break;
      }
      case EventKind::kKey: {
        // The handler takes the code by reference, and a different value afterwards is a failure.
        std::int16_t code = static_cast<std::int16_t>(record.code);
        w.OnPictureKey(code);
        if (code != record.code) {
          Fail("the key code changed");
        }
        break;
      }
      case EventKind::kMove: {
        std::int16_t button = 0;
        std::int16_t shift = 0;
        float x = record.x;
        float y = record.y;
        w.OnPictureMouseMove(button, shift, x, y);
        break;
      }
      case EventKind::kClick:
        w.OnPictureClick();
        break;
      case EventKind::kActivate:
        w.OnActivate();
        activated_ = true;
        if (!(IsInt16In(w.n, 1, 1) && IsInt16In(w.hl, 0, 0) && IsInt16In(w.v1, 17, 17) &&
              IsInt16In(w.v2, 18, 18))) {
          Fail("activation did not leave n, hl, v1, v2 at 1, 0, 17, 18");
        }
        break;
      // A double click must end the program by throwing ProgramEnded, which Run catches, so
      // getting back here is a failure.
      case EventKind::kDoubleClick:
        w.OnPictureDoubleClick();
        Fail("the double click returned");
        break;
    }
    // This is not reached when a handler throws, so a window that has just ended is not checked
    // again.
    CheckInvariants();
  }

  // The tick showed pic(0) in the still view, otherwise pic(1 + l); an entry that activation has
  // not filled yet is an empty reference.
  void CheckShown(bool still) {
    const auto& calls = runtime_->calls();
    if (calls.empty() || calls.back().kind != FakeRuntime::CallKind::kSetPicture1Picture) {
      Fail("the tick showed no picture");
      return;
    }
    const int shown = calls.back().argument;
    // Here l is read after the tick, so it is the position the tick moved to.
    const int entry = still ? 0 : 1 + window_->l.ToInt32();
    // Entries past those that activation has handed over so far show kNoPicture. With 5 elements
    // given and l = 6, for example, entry 7 is unfilled.
    const int filled = std::min(runtime_->elements_given(), kFrameCount);
    const int expected = entry < filled ? entry : kNoPicture;
    if (shown != expected) {
      Fail("the tick showed " + std::to_string(shown) + ", expected " + std::to_string(expected));
    }
  }

  static bool IsInt16In(const WindowVariable& v, int low, int high) {
    return v.kind() == WindowVariable::Kind::kInt16 && v.Number() >= low && v.Number() <= high;
  }
  static bool IsFlag(const WindowVariable& v) { return v.IsEmpty() || IsInt16In(v, 0, 1); }

  // The checks form one else-if chain, so only the first broken rule is reported.
  void CheckInvariants() {
    const Quenwick_Valve& w = *window_;
    if (!(w.l.IsEmpty() || IsInt16In(w.l, 0, 17))) {
      Fail("l is " + ::testing::PrintToString(w.l));
    } else if (!IsFlag(w.m) || !IsFlag(w.mm)) {
      Fail("m, mm are " + ::testing::PrintToString(w.m) + ", " + ::testing::PrintToString(w.mm));
    } else if (IsInt16In(w.m, 1, 1) && IsInt16In(w.mm, 1, 1)) {
      Fail("m and mm are both 1");
    } else if (!(w.n.IsEmpty() || IsInt16In(w.n, -3, 3))) {
      Fail("n is " + ::testing::PrintToString(w.n));
    } else if (IsInt16In(w.n, 0, 0) && !(IsInt16In(w.m, 0, 0) && IsInt16In(w.mm, 0, 0))) {
      Fail("n is 0 with m, mm " + ::testing::PrintToString(w.m) + ", " +
           ::testing::PrintToString(w.mm));
    } else if (!IsFlag(w.nm)) {
      Fail("nm is " + ::testing::PrintToString(w.nm));
    } else if (!(w.XYold.IsEmpty() || w.XYold.kind() == WindowVariable::Kind::kFloat32)) {
      Fail("XYold is " + ::testing::PrintToString(w.XYold));
    } else if (activated_ &&
               !(IsInt16In(w.hl, 0, 0) && IsInt16In(w.v1, 17, 17) && IsInt16In(w.v2, 18, 18))) {
      Fail("hl, v1, v2 changed after activation");
    }
  }

  // Only the first failure is kept, and count_ - 1 is the newest event started, which may be a
  // nested one.
  void Fail(const std::string& what) {
    if (failure_) {
      return;
    }
    std::ostringstream text;
    text << "after event " << count_ - 1 << " of window " << windows_ << ": " << what
         << "\nlast events (number depth kind code x y):";
    // This prints at most the last 24 events, oldest first, taking each from the ring by its
    // number modulo the ring's size.
    for (long i = std::max(0L, count_ - static_cast<long>(history_.size())); i < count_; ++i) {
      const EventRecord& r = history_[static_cast<std::size_t>(i) % history_.size()];
      text << "\n  " << r.number << " " << r.depth << " " << static_cast<char>(r.kind) << " "
           << r.code << " " << r.x << " " << r.y;
    }
    failure_ = text.str();
  }

  const long limit_;
  std::mt19937_64 rng_;
  std::unique_ptr<FakeRuntime> runtime_;
  std::unique_ptr<Quenwick_Valve> window_;
  bool activated_ = false;
  long count_ = 0;
  int windows_ = 0;
  // This ring holds the most recent events, each in slot number % 24.
  std::array<EventRecord, 24> history_{};
  std::optional<std::string> failure_;
};

TEST(RandomEventsTest, InvariantsHoldAfterEveryEvent) {
  SCOPED_TRACE(::testing::Message() << "seed 0x" << std::hex << kSeed);
  RandomEvents events(kEvents);
  const std::optional<std::string> failure = events.Run();
  // The streamed *failure is evaluated only when the assertion fails, which is when failure holds
  // a value.
  EXPECT_FALSE(failure.has_value()) << *failure;
  EXPECT_GE(events.count(), kEvents);
  // More than one window means at least one end event ran and the stream went on.
  EXPECT_GT(events.windows(), 1) << "the stream also ends windows and starts fresh ones";
}

}  // namespace
}  // namespace quenwick::testing
