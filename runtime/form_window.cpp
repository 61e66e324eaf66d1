// The window: built from its description, it binds the six events and serves the handlers.
#include "runtime/form_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <cstdlib>
#include <exception>
#include <utility>

#include "runtime/error_report.h"
#include "runtime/image_picture.h"
#include "runtime/window_icon.h"
#include "runtime/window_manager.h"

namespace quenwick::runtime {
namespace {

// The element of `Image1` that holds the still overview of the mechanism.
constexpr std::size_t kOverviewElement = 0;

}  // namespace

template <typename Handler>
void FormWindow::Dispatch(std::string_view handler_name, Handler handler) {
  // Events that arrive before Bind are dropped, not queued; `Timer1` runs from construction, so
  // its early ticks are lost this way.
  if (handlers_ == nullptr) {
    return;
  }
  // Both catches keep an error inside this call, so the emitting widget or timer and the event
  // loop carry on; an exception of any other type is reported as "unknown error".
  try {
    handler(*handlers_);
  } catch (const std::exception& error) {
    ReportHandlerError(errors_, handler_name, error.what());
  } catch (...) {
    ReportHandlerError(errors_, handler_name, "unknown error");
  }
}

// `picture1_` and `timer1_` get this window as parent, so they are deleted with it;
// `native_events_` is the last member, so its filter is installed only after everything else here
// exists.
FormWindow::FormWindow(const description::WindowDescription& description,
                       std::vector<PictureRef> image1, std::ostream& errors)
    : image1_(std::move(image1)),
      picture1_(new PictureBox(description.picture1.scale_width, description.picture1.scale_height,
                               this)),
      timer1_(new PeriodicTimer(description.timer1.interval_ms, this)),
      errors_(errors),
      native_events_(
          *this, [this] { TakeFocusWithoutWindowManager(*this); }, [this] { EndProgram(); }) {
  // The caption is passed with its length, so it need not end in a null byte.
  setWindowTitle(QString::fromUtf8(description.caption.data(), std::ssize(description.caption)));
  // The icon is set only when element 0 exists and holds an ImagePicture; otherwise the window
  // keeps the default icon.
  if (kOverviewElement < image1_.size()) {
    if (const auto* overview = dynamic_cast<const ImagePicture*>(image1_[kOverviewElement].get())) {
      setWindowIcon(IconFromPicture(overview->image()));
    }
  }
  resize(description.inner_size.width, description.inner_size.height);
  picture1_->setGeometry(description.picture1.left, description.picture1.top,
                         description.picture1.size.width, description.picture1.size.height);
  // Given before the window is shown, the focus goes to `Picture1` as soon as the window becomes
  // active.
  picture1_->setFocus();

  connect(timer1_, &PeriodicTimer::Tick, this,
          [this] { Dispatch("OnTimerTick", [](FormHandlers& e) { e.OnTimerTick(); }); });
  connect(picture1_, &PictureBox::Clicked, this,
          [this] { Dispatch("OnPictureClick", [](FormHandlers& e) { e.OnPictureClick(); }); });
  connect(picture1_, &PictureBox::DoubleClicked, this, [this] {
    Dispatch("OnPictureDoubleClick", [](FormHandlers& e) { e.OnPictureDoubleClick(); });
  });
  // The handlers take their arguments by reference, so each lambda holds mutable copies; whatever
  // a handler writes into them is discarded.
  connect(picture1_, &PictureBox::KeyTyped, this, [this](std::int16_t code) {
    Dispatch("OnPictureKey", [code](FormHandlers& e) mutable { e.OnPictureKey(code); });
  });
  connect(picture1_, &PictureBox::PointerMoved, this,
          [this](std::int16_t buttons, std::int16_t shift, float x, float y) {
            Dispatch("OnPictureMouseMove",
                     [=](FormHandlers& e) mutable { e.OnPictureMouseMove(buttons, shift, x, y); });
          });
}

void FormWindow::Bind(FormHandlers& handlers) {
  handlers_ = &handlers;
}

void FormWindow::ShowForm() {
  show();
}

// A null picture clears the box; a picture of another kind fails and leaves the shown one as it
// is.
Status FormWindow::SetPicture1Picture(const PictureRef& picture) {
  auto image = std::dynamic_pointer_cast<const ImagePicture>(picture);
  if (picture != nullptr && image == nullptr) {
    return Status::kFailed;
  }
  picture1_->SetPicture(std::move(image));
  return Status::kOk;
}

Status FormWindow::SetTimer1Interval(std::int32_t milliseconds) {
  timer1_->SetPeriod(milliseconds);
  return Status::kOk;
}

// An index outside 0..size-1 fails and leaves `picture` unchanged; the element is shared, not
// copied.
Status FormWindow::Image1ElementPicture(std::int16_t index, PictureRef& picture) {
  if (index < 0 || static_cast<std::size_t>(index) >= image1_.size()) {
    return Status::kFailed;
  }
  picture = image1_[static_cast<std::size_t>(index)];
  return Status::kOk;
}

void FormWindow::LetPendingEventsRun() {
  // Handlers run re-entrantly here, so a handler calling this can have another dispatched inside
  // it.
  QCoreApplication::processEvents();
}

// Nothing needs doing before the end: the program keeps nothing.
Status FormWindow::BeforeEnd() {
  return Status::kOk;
}

void FormWindow::EndProgram() {
  // _Exit ends the process without destructors or atexit handlers.
  std::_Exit(0);
}

bool FormWindow::event(QEvent* event) {
  // Activation is raised once, from the event loop rather than from inside the show event,
  // since the handler lets pending events run.
  if (event->type() == QEvent::Show && !activated_) {
    // The flag is set before queuing, so a later show, after a hide, raises no second activation.
    activated_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Dispatch("OnActivate", [](FormHandlers& e) { e.OnActivate(); }); },
        Qt::QueuedConnection);
  }
  return QWidget::event(event);
}

// No handler is bound to closing the window: closing it ends the program at once, as Esc does.
void FormWindow::closeEvent(QCloseEvent*) {
  EndProgram();
}

}  // namespace quenwick::runtime
