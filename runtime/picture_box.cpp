// `Picture1`'s drawing, repaint throttle and input translation.
#include "runtime/picture_box.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <chrono>

namespace quenwick::runtime {
namespace {

// Used when the screen does not report a usable refresh rate.
constexpr double kFallbackRefreshHz = 60.0;

RepaintThrottle::Clock::duration RefreshInterval() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  double hz = screen != nullptr ? screen->refreshRate() : 0.0;
  // The negated range test also catches NaN; a rate of 60 Hz gives 1/60 s, about 16.67 ms,
  // truncated to the clock's unit.
  if (!(hz >= 1.0 && hz <= 1000.0)) {
    hz = kFallbackRefreshHz;
  }
  return std::chrono::duration_cast<RepaintThrottle::Clock::duration>(
      std::chrono::duration<double>(1.0 / hz));
}

// Left and middle held give 1|4 = 5.
std::int16_t ButtonState(Qt::MouseButtons buttons) {
  return static_cast<std::int16_t>((buttons.testFlag(Qt::LeftButton) ? 1 : 0) |
                                   (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
                                   (buttons.testFlag(Qt::MiddleButton) ? 4 : 0));
}

std::int16_t ShiftState(Qt::KeyboardModifiers modifiers) {
  return static_cast<std::int16_t>((modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
                                   (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
                                   (modifiers.testFlag(Qt::AltModifier) ? 4 : 0));
}

}  // namespace

PictureBox::PictureBox(float scale_width, float scale_height, QWidget* parent)
    : QWidget(parent),
      scale_width_(scale_width),
      scale_height_(scale_height),
      throttle_(RefreshInterval()) {
  // paintEvent covers every pixel of the region itself, so Qt skips clearing it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Tracking delivers moves with no button held, so OnPictureMouseMove fires on any motion over
  // the box.
  setMouseTracking(true);
  repaint_after_.setSingleShot(true);
  repaint_after_.setTimerType(Qt::PreciseTimer);
  connect(&repaint_after_, &QTimer::timeout, this, [this] { update(); });
}

void PictureBox::SetPicture(std::shared_ptr<const ImagePicture> picture) {
  // The same picture again costs no repaint.
  if (picture == picture_) {
    return;
  }
  picture_ = std::move(picture);
  const auto wait = throttle_.NewPicture(RepaintThrottle::Clock::now());
  if (!wait) {
    return;
  }
  // A positive wait is rounded up to whole milliseconds, 3.2 ms to 4 ms, so the repaint never
  // comes before the throttle allows.
  if (*wait <= RepaintThrottle::Clock::duration::zero()) {
    update();
  } else {
    repaint_after_.start(std::chrono::ceil<std::chrono::milliseconds>(*wait));
  }
}

// Every paint counts for the throttle, also one that the window system asked for.
bool PictureBox::event(QEvent* event) {
  if (event->type() == QEvent::Paint) {
    throttle_.Painted(RepaintThrottle::Clock::now());
  }
  return QWidget::event(event);
}

BoxScale PictureBox::Scale() const {
  return {width(), height(), scale_width_, scale_height_};
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The image is drawn unscaled and clipped to the box; the rest of the region is filled. With a
  // 400x300 box and a 320x240 image, the L-shaped remainder gets the window colour.
  QRegion background = event->region();
  if (picture_ != nullptr) {
    const QImage& image = picture_->image();
    painter.drawImage(QPoint(0, 0), image);
    background -= QRect(QPoint(0, 0), image.size());
  }
  for (const QRect& rect : background) {
    painter.fillRect(rect, palette().window());
  }
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Keys without text, such as arrows or Shift alone, are ignored so that the parent can handle
  // them.
  if (text.isEmpty()) {
    event->ignore();
    return;
  }
  for (const QChar c : text) {
    // A character outside the BMP arrives as two surrogate codes; é arrives as 233.
    emit KeyTyped(static_cast<std::int16_t>(c.unicode()));
  }
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  // The position in box pixels becomes units of the box's own scale.
  const ScalePoint at = Scale().ToUnits(event->position().x(), event->position().y());
  emit PointerMoved(ButtonState(event->buttons()), ShiftState(event->modifiers()), at.x, at.y);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  // A press only arms the click, which is raised on release.
  if (event->button() == Qt::LeftButton) {
    left_pressed_ = true;
  }
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Qt sends press, release, double click, release: the first release was already a click, and
    // this flag keeps the second release from being one.
    left_pressed_ = true;
    in_double_click_ = true;
    emit DoubleClicked();
  }
}

// A click is a left press and release over the visible part of the box, as on a button; the
// release that ends a double click is not one.
void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !left_pressed_) {
    return;
  }
  left_pressed_ = false;
  if (in_double_click_) {
    in_double_click_ = false;
    return;
  }
  // A release dragged off the box, or over a part another widget covers, is no click.
  if (visibleRegion().contains(event->position().toPoint())) {
    emit Clicked();
  }
}

}  // namespace quenwick::runtime
