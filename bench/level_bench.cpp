// Level "1" run headless: frames per second of wall time, the share of a frame
// spent outside Box2D's own step, and the time to load the level from its file.
#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.h"
#include "level_runtime.h"
#include "player_shot.h"

#include "platform/engine/runtime.h"
#include "platform/physics2d/world.h"
#include "runner/replay.h"
#include "runner/replay_step.h"

namespace {

using bench::kCycle;
using bench::playerShot;

// Level "1" stepped as the headless runner steps it: one iteration is one
// cycle of frames from a fresh start of the level. With `shoot` a player
// takes a shot each cycle; without, the level is left alone (the pins stand
// and sleep, only the moving scenery moves). The clock is read once a cycle,
// so reading it costs the frames nothing.
void Stepped(benchmark::State& state, bool shoot) {
  ps::GameRuntime rt{bench::levelOptions()};
  ps::runner::Replay replay = shoot ? playerShot() : ps::runner::Replay{};
  long frames = 0;
  long allocations = 0;
  double wall = 0, inBox2d = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rt.loadSceneNow("1");
    ps::Physics2D::of(rt)->timingWorldStep = true;
    ps::Physics2D::of(rt)->worldStepSeconds = 0;
    replay.rewind();
    state.ResumeTiming();
    long allocatedBefore = bench::allocations.load();
    auto begin = std::chrono::steady_clock::now();
    for (long f = 1; f <= kCycle; ++f) ps::runner::replayStep(rt, replay, f, ps::runner::kHeadlessFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    inBox2d += ps::Physics2D::of(rt)->worldStepSeconds;
    allocations += bench::allocations.load() - allocatedBefore;
    frames += kCycle;
  }
  state.counters["frames_per_second"] = static_cast<double>(frames) / wall;
  state.counters["share_outside_box2d"] = 1.0 - inBox2d / wall;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK_CAPTURE(Stepped, InPlay, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Stepped, Idle, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void LoadFromFile(benchmark::State& state) {
  ps::GameRuntime rt{bench::levelOptions()};
  rt.loadSceneNow("1");  // templates and pictures are cached after the first load, as in play
  for (auto _ : state) rt.loadSceneNow("1");
}
BENCHMARK(LoadFromFile)->Unit(benchmark::kMillisecond);

void FirstLoadFromFile(benchmark::State& state) {
  for (auto _ : state) {
    ps::GameRuntime rt(bench::levelOptions());
    rt.loadSceneNow("1");
  }
}
BENCHMARK(FirstLoadFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
