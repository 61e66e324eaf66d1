// The repaint baseline: a bare Qt window that shows the next of the cycle pictures on every
// tick of a plain 1 ms QTimer and repaints each time. After one second of warm-up it counts its
// repaints over SECONDS, prints them per second and runs on until it is ended.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/serial_frames.h"
#include "window/frame_count.h"

namespace quenwick::bench {
namespace {

class Animation final : public QWidget {
 public:
  explicit Animation(std::vector<QImage> frames) : frames_(std::move(frames)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(799, 602);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
      ++ticks;
      shown_ = shown_ % kCycleFrames + 1;
      update();
    });
    timer_.start(1);
  }

  long long ticks = 0;
  long long paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    QPainter(this).drawImage(QPoint(0, 0), frames_[static_cast<std::size_t>(shown_)]);
  }

 private:
  std::vector<QImage> frames_;
  std::size_t shown_ = 1;
  QTimer timer_;
};

}  // namespace
}  // namespace quenwick::bench

int main(int argc, char** argv) {
  using namespace quenwick::bench;
  using namespace std::chrono;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  QApplication application(argc, argv);
  Animation window(DecodeFramesSerially());
  window.show();

  steady_clock::time_point from;
  long long paints_from = 0;
  QTimer::singleShot(1000, [&] {
    from = steady_clock::now();
    paints_from = window.paints;
  });
  QTimer::singleShot(1000 + static_cast<int>(seconds * 1000), [&] {
    const double span = duration<double>(steady_clock::now() - from).count();
    std::printf("repaints_per_s=%.1f\n", static_cast<double>(window.paints - paints_from) / span);
    std::fflush(stdout);
  });
  return application.exec();
}
