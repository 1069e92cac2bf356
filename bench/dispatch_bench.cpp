// Per-frame dispatch of 10,000 behaviours through the runtime, against a plain
// loop of virtual calls on the same behaviours.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"

namespace {

class Tick : public ps::Behaviour {
 public:
  static constexpr const char* kName = "Tick";
  static void describe(ps::Fields<Tick>&) {}
  long n = 0;
  void Update() override { ++n; }
};

constexpr int kBehaviours = 10000;

struct World {
  ps::PlatformRuntime rt{{.dataDir = PINSLING_SOURCE_DATA}};
  std::vector<ps::Behaviour*> all;
  World() {
    for (int i = 0; i < kBehaviours; ++i) all.push_back(rt.createObject("t").AddComponent<Tick>());
    rt.step(1.f / 60);  // runs every Start
  }
};

// Both loops walk the very same behaviours, made once, so that neither gains
// from a friendlier memory layout.
World& world() {
  static World w;
  return w;
}

void RuntimeFrame(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) w.rt.step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(RuntimeFrame);

void PlainVirtualLoop(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    for (ps::Behaviour* b : w.all) b->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(PlainVirtualLoop);

// A frame with nothing in it: the runtime's fixed cost per frame, for scale.
void EmptyRuntimeFrame(benchmark::State& state) {
  ps::PlatformRuntime rt{{.dataDir = PINSLING_SOURCE_DATA}};
  for (auto _ : state) rt.step(1.f / 60);
}
BENCHMARK(EmptyRuntimeFrame);

}  // namespace

BENCHMARK_MAIN();
