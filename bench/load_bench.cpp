// Loading and unloading scenes: a generated scene of idle objects at three
// sizes, 10,000 objects with a behaviour each and with a sprite each, and a
// scene of pins loaded again after they have been knocked about, against its
// first load. Targets: 10,000 objects load in under 20 ms, idle, with a
// behaviour or with a sprite; the load time per object stays within 1.5x
// from 100 to 10,000 objects; the reload takes at most 1.5x the first load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "game/game_runtime.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "tests/support/frames.h"
#include "tests/support/temp_folder.h"

namespace {

ps::GameRuntimeOptions options() { return {.dataDir = PINSLING_SOURCE_DATA, .seed = 1}; }

std::filesystem::path writeScene(const ps::testing::TempFolder& folder, const std::string& name, const std::string& text) {
  std::filesystem::path file = folder / (name + ".json");
  std::ofstream(file) << text;
  return file;
}

// Objects in groups of a root and three children, so that the load sorts
// out parents from children as a real scene makes it; each carries
// `component` (a component's JSON), or nothing when it is empty.
std::string idleScene(int objects, const std::string& component = "") {
  const std::string components = component.empty() ? "" : R"(, "components": [)" + component + "]";
  std::ostringstream text;
  text << R"({"objects": [)";
  for (int i = 0; i < objects; i += 4) {
    text << (i > 0 ? "," : "") << R"({"name": "Group )" << i << R"(", "position": [)" << i % 97 << ", " << i / 97
         << "]" << components << R"(, "children": [)";
    for (int k = 1; k < 4 && i + k < objects; ++k)
      text << (k > 1 ? "," : "") << R"({"name": "Item )" << k << R"(", "position": [0, )" << k << "]" << components
           << "}";
    text << "]}";
  }
  text << "]}";
  return text.str();
}

// Rows of pins over a wide floor, each row a little higher and shifted, so
// that when play starts they fall on one another and many are knocked (and
// throw their splinters).
std::string pinScene(int pins) {
  constexpr int kPerRow = 100;
  std::ostringstream text;
  text << R"({"objects": [{"name": "Floor", "position": [20, -1], "components": [)"
       << R"({"type": "BoxCollider2D", "size": [60, 1]}]})";
  for (int i = 0; i < pins; ++i) {
    const int row = i / kPerRow, col = i % kPerRow;
    text << R"(,{"template": "Pin", "name": "Pin )" << i << R"(", "position": [)" << 0.4 * col + 0.2 * (row % 2)
         << ", " << 1.1 * row << R"(], "rotation": )" << (i * 7) % 30 - 15 << "}";
  }
  text << "]}";
  return text.str();
}

double secondsOf(auto&& work) {
  auto begin = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// One iteration: an empty scene, then the generated one (the time measured),
// then the empty one again, which unloads it.
void LoadObjects(benchmark::State& state, const std::string& component) {
  const int n = static_cast<int>(state.range(0));
  ps::testing::TempFolder folder("pinsling-load-bench");
  const auto empty = writeScene(folder, "Empty", R"({"objects": []})");
  const auto scene = writeScene(folder, "Idle", idleScene(n, component));
  ps::GameRuntime rt(options());
  rt.loadSceneNow(empty.string());
  double unloading = 0;
  for (auto _ : state) {
    state.SetIterationTime(secondsOf([&] { rt.loadSceneNow(scene.string()); }));
    unloading += secondsOf([&] { rt.loadSceneNow(empty.string()); });
  }
  using C = benchmark::Counter;
  state.counters["load_per_object"] = C(static_cast<double>(n), C::kIsIterationInvariantRate | C::kInvert);
  state.counters["unload_per_object"] =
      C(unloading / static_cast<double>(n) / static_cast<double>(state.iterations()), C::kDefaults, C::kIs1000);
  // The time column is the load of the whole scene: at 10,000 objects it is
  // to stay under this.
  state.counters["goal_ms_at_10000"] = 20;
}
void IdleObjects(benchmark::State& state) { LoadObjects(state, ""); }
BENCHMARK(IdleObjects)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
// A behaviour that moves its object every frame, and a picture on each.
void ObjectsWithBehaviour(benchmark::State& state) {
  LoadObjects(state, R"({"type": "MoverRotator", "isRotate": true, "rotateSpeed": 3})");
}
BENCHMARK(ObjectsWithBehaviour)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
void ObjectsWithSprite(benchmark::State& state) {
  LoadObjects(state, R"({"type": "SpriteRenderer", "sprite": "pin.png", "size": [0.3, 0.9], "sortingOrder": 3})");
}
BENCHMARK(ObjectsWithSprite)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// One iteration: the pin scene loaded over an empty one (its first load),
// played for a second, then loaded again (the time measured). The template
// is read before the first iteration, as it is in play after the first level.
void PinsReloadAfterPlay(benchmark::State& state) {
  constexpr int kPins = 5000;
  ps::testing::TempFolder folder("pinsling-load-bench");
  const auto empty = writeScene(folder, "Empty", R"({"objects": []})");
  const auto scene = writeScene(folder, "Pins", pinScene(kPins));
  ps::GameRuntime rt(options());
  rt.loadSceneNow(scene.string());
  rt.loadSceneNow(empty.string());
  double first = 0, again = 0, sequences = 0;
  for (auto _ : state) {
    first += secondsOf([&] { rt.loadSceneNow(scene.string()); });
    ps::testing::stepFrames(rt, 60);
    sequences += static_cast<double>(rt.routines().pending());  // the knocked pins' fades, stopped by the reload
    const double reload = secondsOf([&] { rt.loadSceneNow(scene.string()); });
    again += reload;
    state.SetIterationTime(reload);
    rt.loadSceneNow(empty.string());
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["first_load_ms"] = 1e3 * first / iterations;
  state.counters["reload_ms"] = 1e3 * again / iterations;
  state.counters["reload_over_first"] = again / first;
  state.counters["sequences_at_reload"] = sequences / iterations;
}
BENCHMARK(PinsReloadAfterPlay)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
