#pragma once
// A fixture's game and its one way to play it: a game runtime stepped by
// runner::Driver, so every frame takes the path the game's own loop takes
// (a new input frame, the frame's events, the step). Points are in world
// units, as the launchers and the gadgets are aimed; `play` takes screen
// points and whole frames of events too.
#include <utility>

#include "game/game_runtime.h"
#include "platform/ui/ui.h"
#include "runner/driver.h"

namespace ps::testing {

using runner::World;

// The screen point at the middle of a user-interface element, where a
// player presses it.
inline Vec2 middleOf(const GameObject& element) {
  const auto& r = *element.GetComponent<RectTransform>();
  return r.canvas()->canvasToScreen(r.rect().center());
}

struct GamePlay {
  explicit GamePlay(GameRuntimeOptions options) : rt(std::move(options)) {}

  void frames(int n = 1) { play.frames(n); }
  void press(Vec2 world) { play.press(World{world}); }
  void dragTo(Vec2 world, int frames = 1) { play.dragTo(World{world}, frames); }
  void release(Vec2 world) { play.release(World{world}); }
  void tap(Vec2 world) { play.tap(World{world}); }
  // Down and up within one frame.
  void quickTap(Vec2 world) { play.quickTap(World{world}); }
  template <class Done>
  bool until(Done done, int most) {
    return play.until(done, most);
  }

  GameRuntime rt;
  runner::Driver play{rt};
};

}  // namespace ps::testing
