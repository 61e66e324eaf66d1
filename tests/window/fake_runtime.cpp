// The recording forms runtime used by the window tests.
#include "tests/window/fake_runtime.h"

#include <utility>

namespace quenwick::testing {

// Each of the `kFrameCount` slots gets a picture carrying its own index, so whatever the window
// shows can be traced back to its element.
FakeRuntime::FakeRuntime() {
  for (int i = 0; i < kFrameCount; ++i) {
    pictures_[static_cast<std::size_t>(i)] = std::make_shared<NumberedPicture>(i);
  }
}

// A null reference is recorded as `kNoPicture`; a non-null one that is not a `NumberedPicture`
// makes the reference `dynamic_cast` throw `std::bad_cast`. The call is recorded before the status
// is chosen, so failing calls still appear.
Status FakeRuntime::SetPicture1Picture(const PictureRef& picture) {
  int index = kNoPicture;
  if (picture != nullptr) {
    // Only this runtime's own pictures may reach `Picture1`.
    index = dynamic_cast<const NumberedPicture&>(*picture).index();
  }
  calls_.push_back({CallKind::kSetPicture1Picture, index});
  return fail_set_picture ? Status::kFailed : Status::kOk;
}

Status FakeRuntime::SetTimer1Interval(std::int32_t milliseconds) {
  calls_.push_back({CallKind::kSetTimer1Interval, milliseconds});
  return fail_set_interval ? Status::kFailed : Status::kOk;
}

// When the index is out of range or is the chosen failing one, `picture` is left untouched and
// `elements_given_` does not grow, but the call is still recorded.
Status FakeRuntime::Image1ElementPicture(std::int16_t index, PictureRef& picture) {
  calls_.push_back({CallKind::kImage1ElementPicture, index});
  if (index < 0 || index >= kFrameCount || fail_element_index == index) {
    return Status::kFailed;
  }
  picture = pictures_[static_cast<std::size_t>(index)];
  ++elements_given_;
  return Status::kOk;
}

void FakeRuntime::LetPendingEventsRun() {
  // Yields are numbered from 1. `extract` removes the queued events, so each one runs once even if
  // it causes further yields; the every-yield event runs after them.
  const int number = ++yields_;
  calls_.push_back({CallKind::kLetPendingEventsRun, number});
  if (auto queued = at_yield_.extract(number)) {
    for (auto& event : queued.mapped()) {
      event();
    }
  }
  if (at_every_yield_) {
    at_every_yield_(number);
  }
}

Status FakeRuntime::BeforeEnd() {
  calls_.push_back({CallKind::kBeforeEnd, 0});
  return fail_before_end ? Status::kFailed : Status::kOk;
}

// Records the call and sets `ended_` before throwing, so tests can inspect both after catching
// `ProgramEnded`.
void FakeRuntime::EndProgram() {
  calls_.push_back({CallKind::kEndProgram, 0});
  ended_ = true;
  throw ProgramEnded{};
}

void FakeRuntime::AtYield(int yield_number, std::function<void()> event) {
  at_yield_[yield_number].push_back(std::move(event));
}

void FakeRuntime::AtEveryYield(std::function<void(int)> event) {
  at_every_yield_ = std::move(event);
}

std::vector<std::int32_t> FakeRuntime::Arguments(CallKind kind) const {
  std::vector<std::int32_t> result;
  for (const Call& call : calls_) {
    if (call.kind == kind) {
      result.push_back(call.argument);
    }
  }
  return result;
}

}  // namespace quenwick::testing
