// Timed sequences: creating and finishing one that waits a frame, resuming one,
// and an empty hook call for scale; and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"

namespace {

class Waiter : public ps::Behaviour {
 public:
  static constexpr const char* kName = "Waiter";
  static void describe(ps::Fields<Waiter>&) {}
  long resumes = 0;
  ps::Routine OneFrame() {
    co_await ps::NextFrame{};
    ++resumes;
  }
  ps::Routine Forever() {
    for (;;) co_await ps::NextFrame{};
  }
  void OnMouseUp() override {}  // an empty hook to call
};

struct World {
  ps::PlatformRuntime rt{{.dataDir = PINSLING_SOURCE_DATA}};
  Waiter* w = rt.createObject("w").AddComponent<Waiter>();
  World() { rt.step(1.f / 60); }
};

// One sequence made, suspended, resumed a frame later and finished, per frame.
void CreateAndFinishOneFrameWait(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    world.w->StartCoroutine(world.w->OneFrame());
    world.rt.routines().setNow(0, ++world.rt.time().frameCount);
    world.rt.routines().resumeDue();
  }
}
BENCHMARK(CreateAndFinishOneFrameWait);

constexpr int kOwners = 10000;

// 10,000 behaviours on their own objects, each with a sequence that waits a
// frame at a time: the cost of one resume, measured over a whole pass.
void ResumeOne(benchmark::State& state) {
  ps::PlatformRuntime rt{{.dataDir = PINSLING_SOURCE_DATA}};
  for (int i = 0; i < kOwners; ++i) {
    auto* w = rt.createObject("w").AddComponent<Waiter>();
    w->StartCoroutine(w->Forever());
  }
  for (auto _ : state) {
    rt.routines().setNow(0, ++rt.time().frameCount);
    rt.routines().resumeDue();
  }
  state.SetItemsProcessed(state.iterations() * kOwners);
}
BENCHMARK(ResumeOne);

// The same hook called through the runtime's per-frame dispatch, as the engine
// calls hooks in play.
class Idle : public ps::Behaviour {
 public:
  static constexpr const char* kName = "Idle";
  static void describe(ps::Fields<Idle>&) {}
  void Update() override {}
};

// As many behaviours, each with an empty per-frame hook, called through the
// runtime's dispatch: what the engine pays per hook call in play.
void EmptyHookThroughDispatch(benchmark::State& state) {
  ps::PlatformRuntime rt{{.dataDir = PINSLING_SOURCE_DATA}};
  for (int i = 0; i < kOwners; ++i) rt.createObject("i").AddComponent<Idle>();
  rt.step(1.f / 60);
  for (auto _ : state) rt.step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * kOwners);
}
BENCHMARK(EmptyHookThroughDispatch);

void EmptyHookCall(benchmark::State& state) {
  World world;
  ps::Behaviour* b = world.w;
  constexpr int kCalls = 1000;
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      benchmark::DoNotOptimize(b);
      b->OnMouseUp();
    }
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(EmptyHookCall);

// Heap allocations in steady frames with 1,000 running sequences, and with a
// sequence started and finished every frame.
void SteadyFrameAllocations(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) world.w->StartCoroutine(world.w->Forever());
  // Long enough for the lists to reach their steady size.
  for (int i = 0; i < 200; ++i) {
    world.w->StartCoroutine(world.w->OneFrame());
    world.rt.step(1.f / 60);
  }
  long before = bench::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    world.w->StartCoroutine(world.w->OneFrame());
    world.rt.step(1.f / 60);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(SteadyFrameAllocations);

}  // namespace

BENCHMARK_MAIN();
