#include "runner/frame_loop.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>

#include "runner/replay_step.h"
#include "runner/stop_signals.h"

namespace ps::runner {
namespace {

constexpr float kLongestFrame = 0.1f;  // a stall (dragged window, breakpoint) must not throw the ball across the level
constexpr long kHeadlessTail = 60;     // frames run after the last replayed event when --frames is not given

bool saveShot(Session& s, const RunOptions& o) {
  if (o.screenshot.empty()) return true;
  if (s.renderer->savePNG(o.screenshot)) return true;
  std::fprintf(stderr, "pinsling: %s\n", s.renderer->error().c_str());
  return false;
}

}  // namespace

int runHeadless(Session& s, Replay& replay, const RunOptions& o) {
  const long frames = o.frames ? *o.frames : replay.lastFrame() + kHeadlessTail;
  const FrameSources sources{.poll = [&s] { s.pollServices(); }};
  for (long f = 1; f <= frames && !stopSignal() && !s.system->quitRequested(); ++f)
    replayStep(*s.runtime, replay, f, kHeadlessFrame, sources);
  // Nothing is drawn on the way: only the frame that is kept.
  if (s.renderer) s.renderer->draw();
  return saveShot(s, o) ? 0 : 1;
}

int runWindowed(Session& s, Replay& replay, const RunOptions& o) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double target = 1.0 / 60.0;
  Uint64 last = SDL_GetPerformanceCounter() - static_cast<Uint64>(freq * target);
  const FrameSources sources{.poll = [&s] { s.pollServices(); },
                             .live = [&s](Input& input) { return s.window->pumpEvents(input); }};
  bool shot = false;
  for (long f = 1; (!o.frames || f <= *o.frames) && !stopSignal() && !s.system->quitRequested(); ++f) {
    const Uint64 begin = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(begin - last) / freq);
    last = begin;
    if (!replayStep(*s.runtime, replay, f, std::clamp(dt, 0.f, kLongestFrame), sources)) break;
    s.renderer->draw();
    // The picture is read before it is shown; afterwards it is gone.
    if (o.frames && f == *o.frames) {
      if (!saveShot(s, o)) return 1;
      shot = true;
    }
    s.renderer->present();
    if (!s.renderer->vsync()) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / freq;
      if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }
  }
  if (!shot && !o.screenshot.empty()) {
    s.renderer->draw();  // the window was closed: the last frame once more
    if (!saveShot(s, o)) return 1;
  }
  return 0;
}

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserLoop {
  Session* s = nullptr;
  Replay* replay = nullptr;
  RunOptions o;
  FrameSources sources;
  double freq = 0;
  Uint64 last = 0;
  long frame = 0;
};

void stopBrowserLoop(BrowserLoop& loop) {
  const bool quit = !loop.o.headless && loop.s->system->quitRequested();
  emscripten_cancel_main_loop();
  std::fflush(stdout);
  // What the game saves on its way out is written before the page stops.
  delete loop.s;
  loop.s = nullptr;
  // For the page and its tests: the run is over.
  EM_ASM({ window.pinslingExit = 0; });
  // A page cannot close its own tab: a player who leaves the game gets it
  // again from its start, once the last save is kept, not a page that has
  // stopped.
  if (quit) EM_ASM({ if (Module.pinslingQuit) Module.pinslingQuit(); });
}

// Headless in the browser: the fixed frames of a headless run, as many as
// fit in a slice of each animation frame (the page stays responsive), with
// nothing drawn; the same replay gives the same log as the desktop's.
void headlessSlice(BrowserLoop& loop) {
  Session& s = *loop.s;
  const long frames = loop.o.frames ? *loop.o.frames : loop.replay->lastFrame() + kHeadlessTail;
  const Uint64 begin = SDL_GetPerformanceCounter();
  while (static_cast<double>(SDL_GetPerformanceCounter() - begin) / loop.freq < 0.012) {
    const long f = ++loop.frame;
    if (f > frames || s.system->quitRequested()) return stopBrowserLoop(loop);
    replayStep(*s.runtime, *loop.replay, f, kHeadlessFrame, loop.sources);
  }
  std::fflush(stdout);
  EM_ASM({ window.pinslingFrames = $0; }, loop.frame);
}

void browserFrame(void* arg) {
  auto& loop = *static_cast<BrowserLoop*>(arg);
  if (loop.o.headless) return headlessSlice(loop);
  Session& s = *loop.s;
  const long f = ++loop.frame;
  if ((loop.o.frames && f > *loop.o.frames) || s.system->quitRequested()) return stopBrowserLoop(loop);
  const Uint64 begin = SDL_GetPerformanceCounter();
  // The same clamp as the desktop's: a tab in the background gets no
  // frames, and coming back must not throw the ball across the level.
  const float dt = static_cast<float>(static_cast<double>(begin - loop.last) / loop.freq);
  loop.last = begin;
  if (!replayStep(*s.runtime, *loop.replay, f, std::clamp(dt, 0.f, kLongestFrame), loop.sources))
    return stopBrowserLoop(loop);
  s.renderer->draw();
  s.renderer->present();
  // The log is buffered; the page's console shows it a frame at a time.
  std::fflush(stdout);
  // The frames drawn so far, for the page and its tests.
  EM_ASM({ window.pinslingFrames = $0; }, f);
}

}  // namespace

void runInBrowser(Session& s, Replay& replay, const RunOptions& o) {
  static BrowserLoop loop;
  loop.s = &s;
  loop.replay = &replay;
  loop.o = o;
  loop.sources = FrameSources{.poll = [&s] { s.pollServices(); }};
  if (s.window) loop.sources.live = [&s](Input& input) { return s.window->pumpEvents(input); };
  loop.freq = static_cast<double>(SDL_GetPerformanceFrequency());
  loop.last = SDL_GetPerformanceCounter() - static_cast<Uint64>(loop.freq / 60.0);
  // fps 0: one frame per animation frame of the browser, paced to its display.
  emscripten_set_main_loop_arg(browserFrame, &loop, 0, 1);
  __builtin_unreachable();
}
#endif

}  // namespace ps::runner
