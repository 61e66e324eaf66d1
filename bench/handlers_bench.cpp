// Cost of the handlers that run most often: the timer tick and the pointer movement, each
// beside its floor, the one runtime call that the handler makes and cannot do without.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/null_runtime.h"
#include "window/quenwick_valve.h"

namespace quenwick::bench {
namespace {

void BM_OnTimerTick_Running(benchmark::State& state) {
  NullRuntime runtime;
  Quenwick_Valve window(runtime);
  window.OnActivate();
  for (auto _ : state) {
    window.OnTimerTick();
    benchmark::DoNotOptimize(runtime.shown());
  }
}
BENCHMARK(BM_OnTimerTick_Running);

void BM_OnPictureMouseMove_Speed(benchmark::State& state) {
  NullRuntime runtime;
  Quenwick_Valve window(runtime);
  window.OnActivate();
  std::int16_t button = 0;
  std::int16_t shift = 0;
  float x = 7.25f;
  float y = 6.5f;
  for (auto _ : state) {
    window.OnPictureMouseMove(button, shift, x, y);
    benchmark::DoNotOptimize(runtime.period());
  }
}
BENCHMARK(BM_OnPictureMouseMove_Speed);

void BM_OnPictureMouseMove_Step(benchmark::State& state) {
  NullRuntime runtime;
  Quenwick_Valve window(runtime);
  window.OnActivate();
  window.OnPictureClick();
  std::int16_t button = 0;
  std::int16_t shift = 0;
  float x = 7.25f;
  float y = 6.5f;
  for (auto _ : state) {
    window.OnPictureMouseMove(button, shift, x, y);
    benchmark::DoNotOptimize(window.n);
  }
}
BENCHMARK(BM_OnPictureMouseMove_Step);

// The floor of a tick: handing one stored picture reference to `Picture1`.
void BM_Floor_SetPicture1Picture(benchmark::State& state) {
  NullRuntime runtime;
  std::array<PictureRef, 19> pic;
  for (auto& picture : pic) {
    picture = std::make_shared<Picture>();
  }
  FormsRuntime* target = &runtime;
  benchmark::DoNotOptimize(target);
  std::size_t i = 0;
  for (auto _ : state) {
    target->SetPicture1Picture(pic[i]);
    i = i == 18 ? 1 : i + 1;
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
