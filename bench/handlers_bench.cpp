// Cost of the handlers that run most often: the timer tick and the pointer movement.
#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace quenwick::bench

BENCHMARK_MAIN();
