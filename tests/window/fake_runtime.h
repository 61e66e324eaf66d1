// A recording stand-in for the forms runtime: it holds one numbered picture per frame in `Image1`,
// records every call the window makes, runs scripted events inside "let pending events run",
// and can make a chosen call fail.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "window/forms_runtime.h"
#include "window/frame_count.h"

namespace quenwick::testing {

// Thrown by the fake's EndProgram so that a test sees the end, and any nested activation unwinds.
struct ProgramEnded {};

// A picture that knows which element of `Image1` it belongs to.
class NumberedPicture final : public Picture {
 public:
  explicit NumberedPicture(int index) : index_(index) {}
  int index() const { return index_; }

 private:
  int index_;
};

// The index recorded when `Picture1` is given an empty reference.
inline constexpr int kNoPicture = -1;

class FakeRuntime final : public FormsRuntime {
 public:
  enum class CallKind : std::uint8_t {
    kSetPicture1Picture,
    kSetTimer1Interval,
    kImage1ElementPicture,
    kLetPendingEventsRun,
    kBeforeEnd,
    kEndProgram,
  };
  // One call the window made; `argument` is the picture index shown, the period, the element
  // index or the yield's number (counted from 1), as the kind says.
  struct Call {
    CallKind kind;
    std::int32_t argument;
    friend bool operator==(const Call&, const Call&) = default;
  };

  FakeRuntime();

  Status SetPicture1Picture(const PictureRef& picture) override;
  Status SetTimer1Interval(std::int32_t milliseconds) override;
  Status Image1ElementPicture(std::int16_t index, PictureRef& picture) override;
  void LetPendingEventsRun() override;
  Status BeforeEnd() override;
  [[noreturn]] void EndProgram() override;

  // Runs `event` inside the yield with this number (the first yield is 1); several run in order.
  void AtYield(int yield_number, std::function<void()> event);
  // Runs `event` inside every yield, after the events queued for that yield.
  void AtEveryYield(std::function<void(int yield_number)> event);

  // Calls that report a failure status.
  std::optional<std::int16_t> fail_element_index;
  bool fail_set_picture = false;
  bool fail_set_interval = false;
  bool fail_before_end = false;

  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Arguments of the recorded calls of one kind, in order.
  std::vector<std::int32_t> Arguments(CallKind kind) const;
  std::vector<std::int32_t> Shown() const { return Arguments(CallKind::kSetPicture1Picture); }
  std::vector<std::int32_t> Periods() const { return Arguments(CallKind::kSetTimer1Interval); }
  int yields() const { return yields_; }
  // Elements of `Image1` handed out so far; ClearCalls does not reset it.
  int elements_given() const { return elements_given_; }
  bool ended() const { return ended_; }

  // The picture that element `index` of `Image1` holds.
  const PictureRef& element_picture(int index) const {
    return pictures_.at(static_cast<std::size_t>(index));
  }

 private:
  std::array<PictureRef, kFrameCount> pictures_;
  std::vector<Call> calls_;
  std::map<int, std::vector<std::function<void()>>> at_yield_;
  std::function<void(int)> at_every_yield_;
  int yields_ = 0;
  int elements_given_ = 0;
  bool ended_ = false;
};

}  // namespace quenwick::testing
