// Level "1" run headless: frames per second of wall time, the share of a frame
// spent outside Box2D's own step, and the time to load the level from its file.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/game_components.h"
#include "platform/physics2d.h"
#include "platform/runtime.h"

namespace {

ps::Runtime::Options options() { return {.dataDir = PINSLING_SOURCE_DATA, .seed = 1}; }

void SteppedHeadless(benchmark::State& state) {
  ps::Runtime rt(options());
  ps::registerGameComponents(rt.registry());
  rt.loadSceneNow("1");
  for (int i = 0; i < 120; ++i) rt.step(1.f / 60);  // past the start-up frames
  rt.physics2d().worldStepSeconds = 0;
  long frames = 0;
  double wall = 0;
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    rt.step(1.f / 60);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ++frames;
    // Level 1 settles after a while; start it again so the pins keep moving.
    if (frames % 1200 == 0) {
      state.PauseTiming();
      rt.loadSceneNow("1");
      state.ResumeTiming();
    }
  }
  state.counters["frames_per_second"] = static_cast<double>(frames) / wall;
  state.counters["share_outside_box2d"] = 1.0 - rt.physics2d().worldStepSeconds / wall;
}
BENCHMARK(SteppedHeadless)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void LoadFromFile(benchmark::State& state) {
  ps::Runtime rt(options());
  ps::registerGameComponents(rt.registry());
  rt.loadSceneNow("1");  // templates and pictures are cached after the first load, as in play
  for (auto _ : state) rt.loadSceneNow("1");
}
BENCHMARK(LoadFromFile)->Unit(benchmark::kMillisecond);

void FirstLoadFromFile(benchmark::State& state) {
  for (auto _ : state) {
    ps::Runtime rt(options());
    ps::registerGameComponents(rt.registry());
    rt.loadSceneNow("1");
  }
}
BENCHMARK(FirstLoadFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
