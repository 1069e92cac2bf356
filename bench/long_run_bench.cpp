// Level "1" left open in play for 600,000 frames (almost three hours of game
// time): the frame cost, the object count and the resident memory of the
// first and the last 60,000 frames. Effects made in play (the teleporting
// pin's flashes, every second for as long as it stands; the bursts of pins
// knocked) end themselves, so all three should stay flat: the last window's
// frame cost within 10% of the first's, no more objects, no more memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "alloc_counter.h"
#include "player_shot.h"

#include "game/game_runtime.h"
#include "match/game_manager_new.h"
#include "match/names.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "runner/replay.h"
#include "runner/replay_step.h"

namespace {

constexpr long kFrames = 600'000;
constexpr long kWindow = 60'000;

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Window {
  double seconds = 0;
  long allocations = 0;
  std::size_t objects = 0;  // at its end
  double residentMB = 0;    // at its end
};

// The player shoots every cycle and is never out of balls (the referee is
// topped up as the main menu's practice sling is), so the level stays in
// play: the shot knocks two pins early on, and the teleporting pin, which it
// misses, keeps jumping for the whole run.
void LongRun(benchmark::State& state) {
  for (auto _ : state) {
    // As the runner's: a long session keeps no log in memory.
    ps::GameRuntime rt({.dataDir = PINSLING_SOURCE_DATA, .seed = 1, .keepLog = false});
    rt.loadSceneNow("1");
    ps::GameObject* referee = rt.FindWithTag(ps::tag::kGameManager);
    ps::GameManagerNew* gm = referee ? referee->GetComponent<ps::GameManagerNew>() : nullptr;
    if (!gm) {
      state.SkipWithError("level 1 has no referee");
      return;
    }
    ps::runner::Replay shot = bench::playerShot();
    Window first, last;
    for (long start = 0; start < kFrames; start += bench::kCycle) {
      const bool firstWindow = start < kWindow, lastWindow = start >= kFrames - kWindow;
      gm->noOfBalls = 3;
      shot.rewind();
      const long allocatedBefore = bench::allocations.load();
      const auto begin = std::chrono::steady_clock::now();
      for (long f = 1; f <= bench::kCycle; ++f) ps::runner::replayStep(rt, shot, f, ps::runner::kHeadlessFrame);
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      const long allocated = bench::allocations.load() - allocatedBefore;
      for (Window* w : {firstWindow ? &first : nullptr, lastWindow ? &last : nullptr}) {
        if (!w) continue;
        w->seconds += took;
        w->allocations += allocated;
        w->objects = rt.objectCount();
        w->residentMB = residentMegabytes();
      }
    }
    auto perFrame = [](const Window& w) { return w.seconds / static_cast<double>(kWindow) * 1e6; };
    state.counters["first_frame_us"] = perFrame(first);
    state.counters["last_frame_us"] = perFrame(last);
    state.counters["last_over_first"] = last.seconds / first.seconds;
    state.counters["first_objects"] = static_cast<double>(first.objects);
    state.counters["last_objects"] = static_cast<double>(last.objects);
    state.counters["first_resident_MB"] = first.residentMB;
    state.counters["last_resident_MB"] = last.residentMB;
    state.counters["first_allocations_per_frame"] = static_cast<double>(first.allocations) / kWindow;
    state.counters["last_allocations_per_frame"] = static_cast<double>(last.allocations) / kWindow;
    const bool flat = last.seconds <= 1.1 * first.seconds && last.objects <= first.objects &&
                      last.residentMB <= first.residentMB + 1.0;
    state.counters["goal_met"] = flat ? 1 : 0;
  }
}
BENCHMARK(LongRun)->Name("LongRun/Level1InPlay")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
