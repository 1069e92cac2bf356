// Knocked pins falling and fading, headless: frames per second of wall time and
// the share of a frame spent outside Box2D's own step, for 100, 1,000 and
// 5,000 pins. A knocked pin starts a fade sequence in every frame it stays in
// the hit colour, so this is where many live sequences and many owners that
// go away meet.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "gadgets/pins.h"
#include "game/game_runtime.h"
#include "platform/physics2d/world.h"
#include "platform/platform.h"
#include "runner/replay_step.h"

namespace {

// Far more frames than a default pin needs from its knock to its removal
// (about 4.4 s): the cycle ends with the last pin.
constexpr long kFrameLimit = 600;

// Pins stand in rows with room between them, so that they fall side by side
// without touching: what is measured is the pins themselves, not a pile. The
// rows are far apart because Box2D stretches a falling body's box for the
// broad phase ahead of it (four steps of its fall); rows closer than that pair
// up and the measure becomes one of Box2D's pair lists.
std::vector<ps::Ref<ps::GameObject>> placePins(ps::Runtime& rt, const ps::Template& pin, int count) {
  constexpr int kPerRow = 100;
  std::vector<ps::Ref<ps::GameObject>> pins;
  pins.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % kPerRow) * 0.6f;
    const float y = static_cast<float>(i / kPerRow) * 6.f;
    pins.emplace_back(rt.Instantiate(pin, ps::Vec3{x, y, 0.f}, ps::Quat::identity()));
  }
  return pins;
}

// One iteration is one cycle: N pins placed and started, knocked at once as
// the ball or the "Down" zone knocks them (by their colour), then frames until
// the last of them has faded and gone. The clock is read once a cycle.
void KnockedPins(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ps::GameRuntime rt({.dataDir = PINSLING_SOURCE_DATA, .seed = 1});
  const ps::Template pin = rt.templateNamed("Pin");
  long frames = 0;
  double wall = 0, inBox2d = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<ps::Ref<ps::GameObject>> pins = placePins(rt, pin, count);
    rt.step(ps::runner::kHeadlessFrame);  // every pin starts
    for (auto& p : pins) p->GetComponent<ps::Pins>()->ColorChange();
    ps::Physics2D::of(rt)->timingWorldStep = true;
    ps::Physics2D::of(rt)->worldStepSeconds = 0;
    state.ResumeTiming();
    auto begin = std::chrono::steady_clock::now();
    long f = 0;
    while (f < kFrameLimit && pins.back()) {
      rt.step(ps::runner::kHeadlessFrame);
      ++f;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    inBox2d += ps::Physics2D::of(rt)->worldStepSeconds;
    frames += f;
    state.PauseTiming();
    if (f == kFrameLimit) state.SkipWithError("the knocked pins did not fade away");
    for (auto& p : pins)
      if (p) rt.Destroy(p.get());
    rt.step(ps::runner::kHeadlessFrame);
    state.ResumeTiming();
  }
  state.counters["frames_per_second"] = static_cast<double>(frames) / wall;
  state.counters["share_outside_box2d"] = 1.0 - inBox2d / wall;
}
BENCHMARK(KnockedPins)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
