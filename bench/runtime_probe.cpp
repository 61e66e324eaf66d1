// The program itself, built from the same runtime, window and pictures as app/main.cpp, with
// counters on the outside: the ticks that reach `OnTimerTick` and the paints of `Picture1`.
// One mode per run, one line of key=value figures on stdout:
//   first-ticks          instants of the first 4 ticks after the window's creation (ms)
//   pacing PERIOD SECS   shares of the ticks due that were delivered at PERIOD ms
//   load SECS            at the 1 ms period that pointer movement sets: ticks and repaints per
//                        second
// Each beside a plain QTimer(Qt::PreciseTimer) on the same event loop where one applies.
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "resources/window_description.h"
#include "runtime/application_start.h"
#include "runtime/form_window.h"
#include "runtime/image1_pictures.h"
#include "runtime/picture_decoding.h"
#include "window/quenwick_valve.h"

namespace quenwick::bench {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Ticks counted, the first few timed.
struct TickLog {
  void Record() {
    ++ticks;
    if (first_ticks.size() < 4) {
      first_ticks.push_back(Clock::now());
    }
  }
  long long ticks = 0;
  std::vector<Clock::time_point> first_ticks;
};

class PaintCounter final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
    }
    return false;
  }
  long long paints = 0;
};

// A plain timer beside the program's.
struct PlainTimer {
  explicit PlainTimer(int period_ms) {
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [this] { log.Record(); });
    started = Clock::now();
    timer.start(period_ms);
  }
  QTimer timer;
  Clock::time_point started;
  TickLog log;
};

[[noreturn]] void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  std::_Exit(0);
}

std::string Instants(const std::vector<Clock::time_point>& ticks, Clock::time_point from) {
  std::string out;
  for (const Clock::time_point t : ticks) {
    if (!out.empty()) {
      out += ',';
    }
    out += std::to_string(MillisecondsSince(from, t));
  }
  return out;
}

int Usage() {
  std::fprintf(stderr,
               "usage: runtime_probe first-ticks | pacing PERIOD_MS SECONDS | load SECONDS\n");
  return 2;
}

}  // namespace
}  // namespace quenwick::bench

int main(int argc, char** argv) {
  using namespace quenwick;
  using namespace quenwick::bench;
  if (argc < 2) {
    return Usage();
  }
  const std::string_view mode = argv[1];
  const description::WindowDescription& description = description::kQuenwickValve;
  runtime::PictureDecoding decoding(description.image1);
  const auto application = runtime::StartApplication();
  std::vector<PictureRef> image1 = runtime::Image1Pictures(decoding);

  const Clock::time_point created = Clock::now();
  runtime::FormWindow window(description, std::move(image1), std::cerr);
  Quenwick_Valve valve(window);
  // Each tick of `Timer1` runs `OnTimerTick` once.
  TickLog ticks;
  QObject::connect(&window.Timer1(), &runtime::PeriodicTimer::Tick, [&ticks] { ticks.Record(); });
  PaintCounter paints;
  window.Picture1().installEventFilter(&paints);
  window.Bind(valve);

  std::unique_ptr<PlainTimer> plain;
  Clock::time_point from;
  long long ticks_from = 0;
  long long plain_from = 0;
  long long paints_from = 0;
  const auto start_span = [&] {
    from = Clock::now();
    ticks_from = ticks.ticks;
    plain_from = plain != nullptr ? plain->log.ticks : 0;
    paints_from = paints.paints;
  };

  if (mode == "first-ticks") {
    plain = std::make_unique<PlainTimer>(500);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (ticks.first_ticks.size() == 4 && plain->log.first_ticks.size() == 4) {
        Print("program_ms=" + Instants(ticks.first_ticks, created) +
              " plain_ms=" + Instants(plain->log.first_ticks, plain->started));
      }
    });
    poll.start(50);
    window.ShowForm();
    return application->exec();
  }

  if (mode == "pacing" && argc == 4) {
    const int period = std::atoi(argv[2]);
    const double seconds = std::atof(argv[3]);
    QTimer::singleShot(300, [&] {
      window.SetTimer1Interval(period);
      plain = std::make_unique<PlainTimer>(period);
    });
    QTimer::singleShot(800, start_span);
    QTimer::singleShot(800 + static_cast<int>(seconds * 1000), [&] {
      const double due = MillisecondsSince(from, Clock::now()) / period;
      Print("program_share=" + std::to_string((ticks.ticks - ticks_from) / due) +
            " plain_share=" + std::to_string((plain->log.ticks - plain_from) / due));
    });
    window.ShowForm();
    return application->exec();
  }

  if (mode == "load" && argc == 3) {
    const double seconds = std::atof(argv[2]);
    // As the pointer does when it first moves over the picture: the period becomes 1 ms.
    QTimer::singleShot(300, [&] {
      std::int16_t button = 0;
      std::int16_t shift = 0;
      float x = 7.0f;
      float y = 6.0f;
      valve.OnPictureMouseMove(button, shift, x, y);
    });
    QTimer::singleShot(1300, start_span);
    QTimer::singleShot(1300 + static_cast<int>(seconds * 1000), [&] {
      const double span = MillisecondsSince(from, Clock::now()) / 1000.0;
      Print("period_ms=" + std::to_string(window.Timer1().Period().count()) +
            " ticks_per_s=" + std::to_string((ticks.ticks - ticks_from) / span) +
            " repaints_per_s=" + std::to_string((paints.paints - paints_from) / span));
    });
    window.ShowForm();
    return application->exec();
  }
  return Usage();
}
