// A pin level holding every gadget at once (bench/scenes/every_gadget.json:
// pad, flipper, teleporter, magnet, bubble, blinking laser, bomb, two switches
// with the cannon and the fan they start, sliding, swinging and spinning
// scenery, pins on holders, the level border), stepped headless while a
// player's shot is in play: frames per second of wall time and the share of a
// frame spent outside Box2D's own step, in one run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "level_runtime.h"
#include "player_shot.h"

#include "platform/engine/runtime.h"
#include "platform/physics2d/world.h"
#include "runner/replay.h"
#include "runner/replay_step.h"

namespace {

constexpr const char* kScene = PINSLING_BENCH_SCENES "/every_gadget.json";

void EveryGadgetInPlay(benchmark::State& state) {
  ps::GameRuntime rt{bench::levelOptions()};
  ps::runner::Replay replay = bench::playerShot();
  long frames = 0;
  double wall = 0, inBox2d = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rt.loadSceneNow(kScene);
    ps::Physics2D::of(rt)->timingWorldStep = true;
    ps::Physics2D::of(rt)->worldStepSeconds = 0;
    replay.rewind();
    state.ResumeTiming();
    auto begin = std::chrono::steady_clock::now();
    for (long f = 1; f <= bench::kCycle; ++f) ps::runner::replayStep(rt, replay, f, ps::runner::kHeadlessFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    inBox2d += ps::Physics2D::of(rt)->worldStepSeconds;
    frames += bench::kCycle;
  }
  state.counters["frames_per_second"] = static_cast<double>(frames) / wall;
  state.counters["share_outside_box2d"] = 1.0 - inBox2d / wall;
}
BENCHMARK(EveryGadgetInPlay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
