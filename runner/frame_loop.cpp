#include "runner/frame_loop.h"

#include <SDL.h>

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

}  // namespace ps::runner
