// What a frame of the 3D view costs: a scene like a box-throw level (a
// themed background, an open box with two caps, a ball, three walls, a fan,
// a line strip of five points, the ball's trail, a burst of particles and a
// level number) drawn at 1080x1920 with OpenGL ES 3 on Mesa's software
// rasteriser and read back into the 2D renderer's frame. The goal is a frame
// under 16 ms on one core:
//
//   build/draw3d_bench                          # llvmpipe on every core
//   LP_NUM_THREADS=1 build/draw3d_bench         # one core
//
// The CPU column counts every thread of the process, llvmpipe's rasteriser
// threads included, so with LP_NUM_THREADS=1 it is the frame's cost on one
// core even when other work shares the machine and stretches the real time.
//
// The Window case draws the same frame into a window and shows it; it needs a
// display (a virtual one will do):
//
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/draw3d_bench
//
// GameHeadless and GameWindow draw the box-throw mode's real "Game" scene
// instead: level 1 with its canvases, played through its stored throw (the
// ball flies into the box and the level is won), the scene loaded again
// after the throw. Only the drawing is timed, not the frame's step. On one
// core, and for the timings alone:
//
//   taskset -c 0 env LP_NUM_THREADS=1 build/draw3d_bench --benchmark_filter=Game
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "level_runtime.h"

#include "platform/engine/camera.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/render3d/light.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/render3d/text_mesh.h"
#include "platform/render3d/world_painter3d.h"
#include "runner/replay.h"
#include "runner/replay_step.h"

namespace {

using namespace ps;

constexpr int kWidth = 1080, kHeight = 1920;

struct BoxLevel {
  PlatformRuntime rt{{.dataDir = PINSLING_SOURCE_DATA, .screenWidth = kWidth, .screenHeight = kHeight}};
  GameObject* ball = nullptr;

  GameObject& object(const char* name, Vec3 at, Vec3 scale = {1, 1, 1}, Vec3 euler = {}) {
    GameObject& o = rt.createObject(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(scale);
    o.transform().setEulerAngles(euler);
    return o;
  }
  MeshRenderer& mesh(GameObject& o, MeshKind kind, const char* picture = nullptr, Color c = Color::white()) {
    auto* m = o.AddComponent<MeshRenderer>();
    m->mesh = kind;
    m->color = c;
    if (picture) m->texture = rt.assets().sprite(picture);
    return *m;
  }

  BoxLevel() {
    GameObject& cam = object("Camera", {0, 4, -14}, {1, 1, 1}, {12, 0, 0});
    cam.setTag("MainCamera");
    cam.AddComponent<Camera>()->orthographic = false;
    object("Sun", {}, {1, 1, 1}, {50, -30, 0}).AddComponent<Light>();
    auto* lamp = object("Lamp", {0, 2, -4}).AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->intensity = 0.6f;

    mesh(object("Background", {0, 2, 12}, {24, 43, 1}), MeshKind::Quad, "background.png").unlit = true;
    mesh(object("Box", {0, -3, 2}, {3, 2, 3}), MeshKind::OpenBox, "wall.png", {0.9f, 0.6f, 0.3f, 1});
    mesh(object("Cap L", {-1.5f, -1.9f, 2}, {0.3f, 0.3f, 3.2f}), MeshKind::Box, nullptr, {0.8f, 0.2f, 0.2f, 1});
    mesh(object("Cap R", {1.5f, -1.9f, 2}, {0.3f, 0.3f, 3.2f}), MeshKind::Box, nullptr, {0.8f, 0.2f, 0.2f, 1});
    for (int i = 0; i < 3; ++i)
      mesh(object("Wall", {-3.f + 3.f * i, 3.f + i, 4}, {2.5f, 0.4f, 1}), MeshKind::Box, "wall.png");
    mesh(object("Fan", {3.5f, 0, 3}, {1.5f, 0.3f, 1.5f}, {90, 0, 0}), MeshKind::Cylinder, "fan_blades.png");

    ball = &object("Ball", {0, 0, 0}, {0.8f, 0.8f, 0.8f});
    mesh(*ball, MeshKind::Sphere, "ball.png");
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startColor = {1, 1, 1, 0.8f};

    auto* line = object("Preview", {}).AddComponent<LineRenderer>();
    line->positions = {{-2, -1, -1}, {-1, 0.5f, 0}, {0, 1.2f, 1}, {1, 0.5f, 2}, {2, -1, 3}};
    line->startColor = line->endColor = {1, 1, 1, 0.7f};

    auto* burst = object("Sparks", {2, 1, 1}).AddComponent<ParticleSystem>();
    burst->sprite = rt.assets().sprite("spark.png");
    burst->burstCount = 40;
    burst->loop = true;
    burst->rate = 60;
    burst->startSize = 0.3f;

    auto* number = object("Number", {0, 8, 6}).AddComponent<TextMesh>();
    number->text = "42";
    number->characterSize = 0.5f;
  }

  void step() {
    const double t = rt.time().time;
    ball->transform().setPosition({static_cast<float>(2 * std::cos(t * 3)), static_cast<float>(std::sin(t * 3)), 0});
    rt.step(1.f / 60);
  }
};

void label(benchmark::State& state, const WorldPainter3D& painter) {
  state.SetLabel(std::string("on ") + painter.contextKind() + (std::getenv("LP_NUM_THREADS") ? ", LP_NUM_THREADS=" +
                                                                std::string(std::getenv("LP_NUM_THREADS")) : ""));
}

void Headless(benchmark::State& state) {
  BoxLevel level;
  Renderer renderer(level.rt, nullptr);
  WorldPainter3D painter(level.rt, renderer, nullptr);
  level.step();
  renderer.draw();  // the context, meshes and pictures are made on first use
  if (!painter.unavailable().empty()) return state.SkipWithError(painter.unavailable().c_str());
  for (auto _ : state) {
    level.step();
    renderer.draw();
  }
  label(state, painter);
}
BENCHMARK(Headless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void Window(benchmark::State& state) {
  std::string error;
  BoxLevel level;
  std::unique_ptr<ps::Window> window = ps::Window::open("draw3d_bench", kWidth, kHeight, error);
  if (!window) return state.SkipWithError(error.c_str());
  Renderer renderer(level.rt, window->sdl());
  if (!renderer.ok()) return state.SkipWithError(renderer.error().c_str());
  WorldPainter3D painter(level.rt, renderer, window->sdl());
  level.step();
  renderer.draw();
  if (!painter.unavailable().empty()) return state.SkipWithError(painter.unavailable().c_str());
  for (auto _ : state) {
    level.step();
    renderer.draw();
    renderer.present();
  }
  label(state, painter);
}
BENCHMARK(Window)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Level 1 of the "Game" scene at the bench's screen size, stepped through
// its stored throw.
struct GameLevel {
  // The throw presses at frame 12 and lets go at 22; by frame 100 the ball is
  // in the box and the level is won.
  static constexpr long kThrowFrames = 160;
  ps::GameRuntime rt{{.dataDir = PINSLING_SOURCE_DATA, .seed = 1, .screenWidth = kWidth, .screenHeight = kHeight}};
  runner::Replay replay = runner::Replay::load(PINSLING_SOURCE_DATA "/solutions/box/1.txt");
  long frame = 0;

  void step() {
    if (frame == 0 || frame >= kThrowFrames) {
      // A new visit: the scene's controller puts the mode back at level 1 in play.
      rt.loadSceneNow("Game");
      replay.rewind();
      frame = 0;
    }
    runner::replayStep(rt, replay, ++frame, runner::kHeadlessFrame);
  }
};

// Draws `level`'s frames until the state is done, timing only the drawing.
template <typename Show>
void drawGame(benchmark::State& state, GameLevel& level, Renderer& renderer, const WorldPainter3D& painter,
              Show show) {
  level.step();
  level.step();  // the level is built in the frame after the scene's first
  renderer.draw();
  if (!painter.unavailable().empty()) return state.SkipWithError(painter.unavailable().c_str());
  for (auto _ : state) {
    state.PauseTiming();
    level.step();
    state.ResumeTiming();
    renderer.draw();
    show();
  }
  label(state, painter);
}

void GameHeadless(benchmark::State& state) {
  GameLevel level;
  Renderer renderer(level.rt, nullptr);
  WorldPainter3D painter(level.rt, renderer, nullptr);
  drawGame(state, level, renderer, painter, [] {});
}
BENCHMARK(GameHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void GameWindow(benchmark::State& state) {
  std::string error;
  GameLevel level;
  std::unique_ptr<ps::Window> window = ps::Window::open("draw3d_bench", kWidth, kHeight, error);
  if (!window) return state.SkipWithError(error.c_str());
  Renderer renderer(level.rt, window->sdl());
  if (!renderer.ok()) return state.SkipWithError(renderer.error().c_str());
  WorldPainter3D painter(level.rt, renderer, window->sdl());
  drawGame(state, level, renderer, painter, [&] { renderer.present(); });
}
BENCHMARK(GameWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
