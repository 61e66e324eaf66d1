// A forms runtime that does nothing and always succeeds: the window logic measured alone.
#pragma once

#include <array>
#include <cstdlib>

#include "window/forms_runtime.h"
#include "window/frame_count.h"

namespace quenwick::bench {

// Each setter only records its argument, and benchmarks read it back through shown() and period()
// so that the call is not optimised away.
class NullRuntime final : public FormsRuntime {
 public:
  // Every slot gets its own Picture, so Image1ElementPicture never hands out an empty reference.
  NullRuntime() {
    for (auto& picture : pictures_) {
      picture = std::make_shared<Picture>();
    }
  }

  Status SetPicture1Picture(const PictureRef& picture) override {
    shown_ = picture;
    return Status::kOk;
  }
  Status SetTimer1Interval(std::int32_t milliseconds) override {
    period_ = milliseconds;
    return Status::kOk;
  }
  Status Image1ElementPicture(std::int16_t index, PictureRef& picture) override {
    // A negative index converts to a huge size_t, so at() throws std::out_of_range just as for one
    // past the end.
    picture = pictures_.at(static_cast<std::size_t>(index));
    return Status::kOk;
  }
  void LetPendingEventsRun() override {}
  Status BeforeEnd() override { return Status::kOk; }
  void EndProgram() override { std::abort(); }

  const PictureRef& shown() const { return shown_; }
  std::int32_t period() const { return period_; }

 private:
  std::array<PictureRef, kFrameCount> pictures_;
  PictureRef shown_;
  // Starts at 500, the stored interval of Timer1.
  std::int32_t period_ = 500;
};

}  // namespace quenwick::bench
