// The window `Quenwick_Valve` as the forms runtime builds it from its stored description: the
// host of `Picture1`, `Timer1` and `Image1`, the implementation of the services the handlers
// call, and the one place where the six events are handed to the handlers.
#pragma once

#include <QWidget>
#include <ostream>
#include <string_view>
#include <vector>

#include "resources/window_description.h"
#include "runtime/native_window_events.h"
#include "runtime/periodic_timer.h"
#include "runtime/picture_box.h"
#include "window/forms_runtime.h"
#include "window/frame_count.h"

namespace quenwick::runtime {

// Each element of `Image1` holds one frame of the window's frame table.
static_assert(description::kQuenwickValve.image1.size() == kFrameCount);

class FormWindow final : public QWidget, public FormsRuntime {
  Q_OBJECT

 public:
  // `image1` holds the decoded picture of each element of `Image1`, by index. `Timer1` runs from
  // here on. An error that leaves a handler is reported on `errors`.
  FormWindow(const description::WindowDescription& description, std::vector<PictureRef> image1,
             std::ostream& errors);

  // From now on the events go to `handlers`; none is delivered before.
  void Bind(FormHandlers& handlers);

  // Shows the window. The window manager's policy decides whether it gets the focus; with no
  // window manager it takes the focus itself. `Picture1` holds the keyboard focus.
  void ShowForm();

  PictureBox& Picture1() { return *picture1_; }
  PeriodicTimer& Timer1() { return *timer1_; }

  Status SetPicture1Picture(const PictureRef& picture) override;
  Status SetTimer1Interval(std::int32_t milliseconds) override;
  Status Image1ElementPicture(std::int16_t index, PictureRef& picture) override;
  void LetPendingEventsRun() override;
  Status BeforeEnd() override;
  [[noreturn]] void EndProgram() override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs one handler; an error that leaves it is reported and the program goes on.
  template <typename Handler>
  void Dispatch(std::string_view handler_name, Handler handler);

  std::vector<PictureRef> image1_;
  PictureBox* picture1_;
  PeriodicTimer* timer1_;
  FormHandlers* handlers_ = nullptr;
  std::ostream& errors_;
  // Activation is raised when the window is first shown, whether or not it gets the focus.
  bool activated_ = false;
  NativeWindowEvents native_events_;
};

}  // namespace quenwick::runtime
