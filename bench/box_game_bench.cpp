// The box-throw mode's "Game" scene stepped headless through a throw: level 1
// and its stored winning throw (press on the throw area, pull back, let go,
// the ball flies into the box), without drawing. Frames per second of wall
// time and the share of a frame spent outside Bullet's own step, in one run.
// Goal: at least 2,000 frames per second and a share under a quarter.
#include <benchmark/benchmark.h>

#include <chrono>

#include "level_runtime.h"

#include "boxmode/game_manager.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/world.h"
#include "runner/replay.h"
#include "runner/replay_step.h"

namespace {

// The stored throw presses at frame 12 and lets go at 22; by frame 100 the
// ball is in the box.
constexpr long kFrames = 100;

void GameLevelThrown(benchmark::State& state) {
  ps::GameRuntime rt{bench::levelOptions()};
  ps::runner::Replay replay = ps::runner::Replay::load(PINSLING_SOURCE_DATA "/solutions/box/1.txt");
  long frames = 0;
  double wall = 0, inBullet = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each load is a new visit: the scene's controller puts the mode back at
    // level 1 in play.
    rt.loadSceneNow("Game");
    replay.rewind();
    // The level is built in the first frame and its world set up in the
    // second's step: what is timed is the throw.
    for (long f = 1; f <= 2; ++f) ps::runner::replayStep(rt, replay, f, ps::runner::kHeadlessFrame);
    ps::Physics3D* physics = ps::Physics3D::of(rt);
    physics->worldStepSeconds = 0;
    state.ResumeTiming();
    auto begin = std::chrono::steady_clock::now();
    for (long f = 3; f <= kFrames; ++f) ps::runner::replayStep(rt, replay, f, ps::runner::kHeadlessFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    inBullet += physics->worldStepSeconds;
    frames += kFrames - 2;
  }
  state.counters["frames_per_second"] = static_cast<double>(frames) / wall;
  state.counters["share_outside_bullet"] = 1.0 - inBullet / wall;
  // The share says little when Bullet's step is this cheap: what the rest
  // of a frame costs, in microseconds.
  state.counters["us_outside_bullet_per_frame"] = (wall - inBullet) * 1e6 / static_cast<double>(frames);
  state.counters["level_completed"] =
      ps::GameManager::instance(rt).CurrentGameState() == ps::GameState::CompletedState ? 1 : 0;
}
BENCHMARK(GameLevelThrown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
