#pragma once
// Plays a runtime as a player does, for the tests and the machines that play
// the game: every frame goes through replayStep, the path the game's own loop
// takes (services polled, a new input frame, the frame's events, the step),
// so what a test or a tool sees is what a player's run would do.
#include <functional>
#include <string>
#include <string_view>

#include "core/vec.h"
#include "platform/engine/input.h"
#include "runner/replay.h"
#include "runner/replay_step.h"

namespace ps {
class Runtime;
}

namespace ps::runner {

// A point in world units, placed on the screen through the main camera at
// the moment of its event.
struct World {
  Vec2 at;
};

class Driver {
 public:
  // `poll`: what the game's loop lets answer between frames (the Android
  // stand-in, web requests); may be left out.
  explicit Driver(Runtime& rt, std::function<void()> poll = nullptr, float dt = kHeadlessFrame);

  // Whole frames with no new input.
  void frames(int n = 1);
  // One frame whose events `events` gives, after its input frame began.
  void frame(const std::function<void(Input&)>& events);

  // A finger down, moved (one frame each for `frames` frames) and up, in
  // screen points (from the bottom left) or in world units.
  void press(Vec2 screen);
  void press(World at);
  void dragTo(Vec2 screen, int frames = 1);
  void dragTo(World at, int frames = 1);
  void release(Vec2 screen);
  void release(World at);
  // Down in one frame and up in the next.
  void tap(Vec2 screen);
  void tap(World at);
  // Down and up within one frame: a tap quicker than a frame, as a window
  // hands both events over between two draws.
  void quickTap(Vec2 screen);
  void quickTap(World at);
  // One frame in which `k` goes down; it is let go after the step.
  void key(Key k);

  // Frames until `done`, at most `most`; whether it came true.
  bool until(const std::function<bool()>& done, int most);
  bool untilLog(std::string_view line, int most);
  bool untilScene(const std::string& scene, int most);

  Vec2 screenOf(World at) const;
  // Frames played through this driver.
  long played() const { return played_; }

 private:
  Runtime& rt_;
  std::function<void()> poll_;
  float dt_;
  Replay none_;
  long played_ = 0;
};

}  // namespace ps::runner
