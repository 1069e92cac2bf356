#pragma once
// The part of a pin level a player can be counted on to see, the same on
// every screen shape: the view the level is laid out for (the camera's
// least visible width by twice its orthographic size, which every screen
// shows whole; a camera that names no width gives the width this screen
// shows), centred on the main camera, with a margin as wide as what a 20:9
// phone shows above and below a 9:16 view. A ball wholly outside it for a
// while has left the play for good: a bubble floats it ever higher, and
// nothing thrown by the sling alone comes back from there.
#include <optional>

#include "core/vec.h"

namespace ps {

class Runtime;

namespace play_view {

// Around the 12 units high, 6.75 wide playfield: 1.5 more on every side.
inline constexpr float kMargin = 1.5f;

struct Rect {
  Vec2 min;
  Vec2 max;
};

// None without an orthographic main camera.
std::optional<Rect> rect(const Runtime& rt);

// Whether the whole circle lies outside the play rectangle; false without one.
bool outside(const Runtime& rt, Vec2 centre, float radius);

}  // namespace play_view
}  // namespace ps
