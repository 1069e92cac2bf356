// 200 balls dropping into an open box made of five fixed boxes (a floor and
// four walls), headless: fixed steps per second of wall time and the share of
// a frame spent outside Bullet's own step (keeping bodies and transforms in
// step, finding and handing out the contacts that began).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/physics3d/components.h"
#include "platform/platform.h"

namespace {

constexpr float kStep = 0.02f;  // one frame of this length is one fixed step
constexpr int kBalls = 200;
constexpr int kSteps = 300;  // six seconds: they fall, pile up and settle

// Listens to every contact begun, as the mode's ball does.
class Counter : public ps::Behaviour {
 public:
  static constexpr const char* kName = "BenchContactCounter";
  static void describe(ps::Fields<Counter>&) {}
  inline static long contacts = 0;
  void OnCollisionEnter(const ps::Collision3D&) override { ++contacts; }
};

void box(ps::Runtime& rt, ps::Vec3 at, ps::Vec3 size) {
  ps::GameObject& o = rt.createObject("Wall");
  o.transform().setPosition(at);
  o.AddComponent<ps::BoxCollider3D>()->size = size;
}

// The open box: 4 × 4 inside, walls 10 high, so that no ball bounces out.
void openBox(ps::Runtime& rt) {
  box(rt, {0, -0.5f, 0}, {5, 1, 5});
  box(rt, {-2.25f, 5, 0}, {0.5f, 10, 5});
  box(rt, {2.25f, 5, 0}, {0.5f, 10, 5});
  box(rt, {0, 5, -2.25f}, {4, 10, 0.5f});
  box(rt, {0, 5, 2.25f}, {4, 10, 0.5f});
}

// One iteration: the balls are made above the box in a loose grid, then the
// world steps until they have settled; they go before the next one.
void SpheresIntoABox(benchmark::State& state) {
  ps::PlatformRuntime rt({.dataDir = PINSLING_SOURCE_DATA, .seed = 1});
  rt.registry().add<Counter>();
  openBox(rt);
  ps::Physics3D& physics = *ps::Physics3D::of(rt);
  long steps = 0;
  double wall = 0, inBullet = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<ps::GameObject*> balls;
    for (int i = 0; i < kBalls; ++i) {
      ps::GameObject& o = rt.createObject("Ball");
      o.transform().setPosition({-1.5f + 0.75f * static_cast<float>(i % 5), 3.f + 0.8f * static_cast<float>(i / 25),
                                 -1.5f + 0.75f * static_cast<float>((i / 5) % 5)});
      o.AddComponent<ps::Rigidbody3D>();
      o.AddComponent<ps::SphereCollider3D>()->radius = 0.3f;
      o.AddComponent<Counter>();
      balls.push_back(&o);
    }
    physics.timingWorldStep = true;
    physics.worldStepSeconds = 0;
    state.ResumeTiming();
    auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < kSteps; ++f) rt.step(kStep);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    inBullet += physics.worldStepSeconds;
    steps += kSteps;
    state.PauseTiming();
    for (ps::GameObject* b : balls) rt.Destroy(b);
    rt.step(0);
    state.ResumeTiming();
  }
  state.counters["steps_per_second"] = static_cast<double>(steps) / wall;
  state.counters["share_outside_bullet"] = 1.0 - inBullet / wall;
  state.counters["contacts_begun_per_drop"] =
      static_cast<double>(Counter::contacts) / static_cast<double>(state.iterations());
}
BENCHMARK(SpheresIntoABox)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
