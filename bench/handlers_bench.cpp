// Cost of the handlers that run most often: the timer tick and the pointer movement, each
// beside its floor, the one runtime call that the handler makes and cannot do without.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/null_runtime.h"
#include "window/quenwick_valve.h"

namespace quenwick::bench {
namespace {

// The window after activation, running on a runtime that does nothing. Its handlers are called
// through the contract, as the forms runtime calls them.
struct ActiveWindow {
  ActiveWindow() { handlers.OnActivate(); }
  NullRuntime runtime;
  Quenwick_Valve window{runtime};
  FormHandlers& handlers = window;
};

void BM_OnTimerTick_Running(benchmark::State& state) {
  ActiveWindow active;
  for (auto _ : state) {
    active.handlers.OnTimerTick();
    benchmark::DoNotOptimize(active.runtime.shown());
  }
}
BENCHMARK(BM_OnTimerTick_Running);

// The same pointer movement over and over; both modes record X + Y in `XYold`.
void MoveRepeatedly(benchmark::State& state, ActiveWindow& active) {
  std::int16_t button = 0;
  std::int16_t shift = 0;
  float x = 7.25f;
  float y = 6.5f;
  for (auto _ : state) {
    active.handlers.OnPictureMouseMove(button, shift, x, y);
    benchmark::DoNotOptimize(active.window.XYold);
  }
}

void BM_OnPictureMouseMove_Speed(benchmark::State& state) {
  ActiveWindow active;
  MoveRepeatedly(state, active);
}
BENCHMARK(BM_OnPictureMouseMove_Speed);

void BM_OnPictureMouseMove_Step(benchmark::State& state) {
  ActiveWindow active;
  active.handlers.OnPictureClick();
  MoveRepeatedly(state, active);
}
BENCHMARK(BM_OnPictureMouseMove_Step);

// The floor of a tick: handing one stored picture reference to `Picture1`.
void BM_Floor_SetPicture1Picture(benchmark::State& state) {
  NullRuntime runtime;
  std::array<PictureRef, kFrameCount> pic;
  for (auto& picture : pic) {
    picture = std::make_shared<Picture>();
  }
  FormsRuntime* target = &runtime;
  benchmark::DoNotOptimize(target);
  std::size_t i = 0;
  for (auto _ : state) {
    target->SetPicture1Picture(pic[i]);
    i = i == kCycleFrames ? 1 : i + 1;
    benchmark::DoNotOptimize(runtime.shown());
  }
}
BENCHMARK(BM_Floor_SetPicture1Picture);

// The floor of a movement in speed mode: setting `Timer1`'s period.
void BM_Floor_SetTimer1Interval(benchmark::State& state) {
  NullRuntime runtime;
  FormsRuntime* target = &runtime;
  benchmark::DoNotOptimize(target);
  for (auto _ : state) {
    target->SetTimer1Interval(1);
    benchmark::DoNotOptimize(runtime.period());
  }
}
BENCHMARK(BM_Floor_SetTimer1Interval);

}  // namespace
}  // namespace quenwick::bench

BENCHMARK_MAIN();
