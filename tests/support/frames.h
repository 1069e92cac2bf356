#pragma once
// Steps a runtime through whole frames, as the game's loop does between two
// draws: each frame begins a new input frame before its step, so a press
// counts as "down" in one frame only. For the tests of a platform library
// that step a bare runtime with no one pressing; a test that plays presses
// or a game goes through runner::Driver (or ps::testing::GamePlay) itself.
#include "platform/engine/runtime.h"
#include "runner/driver.h"

namespace ps::testing {

constexpr float kFrameTime = 1.f / 60;

inline void stepFrames(Runtime& rt, int n, float dt = kFrameTime) { runner::Driver(rt, nullptr, dt).frames(n); }

}  // namespace ps::testing
