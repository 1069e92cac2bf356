// What one unit of a kind costs per frame as there get to be many of it,
// headless: lasers, teleporter pairs, fans and magnets from their templates,
// 100 and then 1,000 of them far apart on a grid (so that none touches
// another), and many boxes of the 3D world resting on a floor.
//
// Goals: a laser and a teleporter pair cost per frame at 1,000 no more than
// 1.3 times what they cost at 100 (`per_unit_1000_over_100`, with `goal`);
// boxes resting in a steady scene allocate nothing per frame
// (`allocations_per_box_frame`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "level_runtime.h"

#include "platform/engine/runtime.h"
#include "platform/physics3d/body.h"
#include "platform/physics3d/colliders.h"
#include "platform/physics3d/world.h"
#include "platform/render3d/mesh_renderer.h"
#include "runner/replay_step.h"
#include "tests/support/temp_folder.h"

namespace {

// Four seconds: a blinking laser switches its beam four times in them.
constexpr int kFrames = 240;
// Long enough for every unit to have started and its first switch to be due.
constexpr int kWarmFrames = 60;

// An empty scene, written where the runtime can read it; `camera` puts a
// perspective main camera above the origin looking down on it.
void loadEmpty(ps::Runtime& rt, bool camera) {
  static ps::testing::TempFolder folder("pinsling-units-bench");
  const std::filesystem::path file = folder / (camera ? "Seen.json" : "Empty.json");
  std::ofstream(file) << (camera ? R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
      "position": [0, 60, -60], "rotation": [45, 0, 0],
      "components": [{"type": "Camera", "orthographic": false, "fieldOfView": 60, "farClipPlane": 300}]}]})"
                                 : R"({"objects": []})");
  rt.loadSceneNow(file.string());
}

// A scene of `count` clones of the template on a grid eight units apart.
std::unique_ptr<ps::GameRuntime> unitsOf(const std::string& templ, int count) {
  auto rt = std::make_unique<ps::GameRuntime>(bench::levelOptions());
  loadEmpty(*rt, false);
  const ps::Template unit = rt->templateNamed(templ);
  for (int i = 0; i < count; ++i)
    rt->Instantiate(unit, ps::Vec3{8.f * static_cast<float>(i % 50), 8.f * static_cast<float>(i / 50), 0.f},
                    ps::Quat::identity());
  for (int f = 0; f < kWarmFrames; ++f) rt->step(ps::runner::kHeadlessFrame);
  return rt;
}

double secondsPerFrame(ps::Runtime& rt) {
  auto begin = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) rt.step(ps::runner::kHeadlessFrame);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / kFrames;
}

// One iteration: four seconds of frames with 100 of the kind, then with
// 1,000 (each kept in play from one iteration to the next).
void PerUnit(benchmark::State& state, const std::string& templ) {
  auto few = unitsOf(templ, 100), many = unitsOf(templ, 1000);
  double atFew = 0, atMany = 0;
  for (auto _ : state) {
    atFew += secondsPerFrame(*few) / 100;
    atMany += secondsPerFrame(*many) / 1000;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ns_per_unit_frame_100"] = 1e9 * atFew / n;
  state.counters["ns_per_unit_frame_1000"] = 1e9 * atMany / n;
  state.counters["per_unit_1000_over_100"] = atMany / atFew;
  state.counters["goal"] = 1.3;
}
BENCHMARK_CAPTURE(PerUnit, Laser, std::string("Laser"))->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(PerUnit, Teleporter, std::string("Teleporter"))->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(PerUnit, Fan, std::string("Fan"))->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(PerUnit, Magnet, std::string("Magnet"))->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Boxes drawn as the box-throw mode draws its crates, each with a body,
// dropped in a grid onto a floor and left until they rest; then the frames
// of the steady scene are counted for allocations.
void RestingBoxes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ps::GameRuntime rt(bench::levelOptions());
  loadEmpty(rt, true);
  ps::GameObject& floor = rt.createObject("Floor");
  floor.transform().setPosition({0, -0.5f, 0});
  floor.AddComponent<ps::BoxCollider3D>()->size = {200, 1, 200};
  for (int i = 0; i < count; ++i) {
    ps::GameObject& o = rt.createObject("Box");
    o.transform().setPosition(
        {2.f * static_cast<float>(i % 40) - 40.f, 0.5f, 2.f * static_cast<float>(i / 40) - 40.f});
    o.AddComponent<ps::MeshRenderer>();
    o.AddComponent<ps::Rigidbody3D>();
    o.AddComponent<ps::BoxCollider3D>()->size = {1, 1, 1};
  }
  for (int f = 0; f < 240; ++f) rt.step(ps::runner::kHeadlessFrame);
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load();
    for (int f = 0; f < 60; ++f) rt.step(ps::runner::kHeadlessFrame);
    allocations += bench::allocations.load() - before;
    frames += 60;
  }
  state.counters["allocations_per_box_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames) / static_cast<double>(count);
  state.counters["goal"] = 0;
}
BENCHMARK(RestingBoxes)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
