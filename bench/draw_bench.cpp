// What a windowed frame costs to draw: level "1" drawn into a hidden window
// and shown, and a press looked up on its canvases, with and without 10,000
// objects that draw nothing (drawing and the canvas walks should visit only
// what they draw, so the two should cost the same); the same level with
// fans added, their air in full flow (each fan's particles should cost
// little more than one batch's share); and the level list, a frame of a
// few hundred canvases. Needs a display (a virtual one will do:
// xvfb-run -a build/draw_bench).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "level_runtime.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/template_ref.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"

namespace {

// An object that is in the scene and does nothing, as most of a big level's
// bookkeeping objects do.
class Idle : public ps::Behaviour {
 public:
  static constexpr const char* kName = "Idle";
  static void describe(ps::Fields<Idle>&) {}
};

struct HiddenWindow {
  SDL_Window* window = nullptr;
  std::string error;
  HiddenWindow() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(display && *display) && !(wayland && *wayland)) {
      error = "no display: run under xvfb-run";
      return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no display: ") + SDL_GetError();
      return;
    }
    window = SDL_CreateWindow("draw_bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    if (!window) error = std::string("no window: ") + SDL_GetError();
  }
  ~HiddenWindow() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

struct Level {
  ps::GameRuntime rt{bench::levelOptions()};
  explicit Level(long idle) {
    rt.loadSceneNow("1");
    for (long i = 0; i < idle; ++i) rt.createObject("Idle").AddComponent<Idle>();
    rt.step(1.f / 60);
  }
};

void DrawFrame(benchmark::State& state) {
  HiddenWindow w;
  if (!w.window) return state.SkipWithError(w.error.c_str());
  Level level(state.range(0));
  ps::Renderer renderer(level.rt, w.window);
  if (!renderer.ok()) return state.SkipWithError(renderer.error().c_str());
  renderer.draw();  // pictures become textures on first use
  // Shown each time, as the game does: a driver that queues the drawing
  // does it now, and nothing piles up between frames.
  for (auto _ : state) {
    renderer.draw();
    renderer.present();
  }
}
BENCHMARK(DrawFrame)->ArgName("idle")->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Fans in a grid over the playfield, stepped for a second so that each lets
// out as many puffs as it ever shows; the frames drawn are then all alike.
void FanFrame(benchmark::State& state) {
  HiddenWindow w;
  if (!w.window) return state.SkipWithError(w.error.c_str());
  Level level(0);
  const ps::Template fan = level.rt.templateNamed("Fan");
  const long fans = state.range(0);
  for (long i = 0; i < fans; ++i)
    level.rt.Instantiate(fan, ps::Vec3{-3.f + 0.66f * static_cast<float>(i % 10), -5.f + static_cast<float>(i / 10), 0.f});
  for (int i = 0; i < 60; ++i) level.rt.step(1.f / 60);
  ps::Renderer renderer(level.rt, w.window);
  if (!renderer.ok()) return state.SkipWithError(renderer.error().c_str());
  renderer.draw();
  for (auto _ : state) {
    renderer.draw();
    renderer.present();
  }
  state.counters["world_calls"] = renderer.worldDrawCalls();
}
BENCHMARK(FanFrame)->ArgName("fans")->Arg(0)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// The level list: every level's button a canvas of its own.
void LevelListFrame(benchmark::State& state) {
  HiddenWindow w;
  if (!w.window) return state.SkipWithError(w.error.c_str());
  ps::GameRuntime rt{bench::levelOptions()};
  rt.loadSceneNow("LevelSelection");
  rt.step(1.f / 60);
  ps::Renderer renderer(rt, w.window);
  if (!renderer.ok()) return state.SkipWithError(renderer.error().c_str());
  renderer.draw();
  for (auto _ : state) {
    renderer.draw();
    renderer.present();
  }
}
BENCHMARK(LevelListFrame)->Unit(benchmark::kMicrosecond);

// A press on an empty spot of the playfield walks every canvas and finds
// nothing, the longest a hit test takes.
void CanvasHitTest(benchmark::State& state) {
  Level level(state.range(0));
  const ps::Vec2 playfield{270, 400};
  for (auto _ : state) benchmark::DoNotOptimize(ps::uiHitTest(level.rt, playfield));
}
BENCHMARK(CanvasHitTest)->ArgName("idle")->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
