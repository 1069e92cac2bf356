#pragma once
// Steps a runtime through whole frames, as the game's loop does between two
// draws.
#include "platform/engine/runtime.h"

namespace ps::testing {

constexpr float kFrameTime = 1.f / 60;

inline void stepFrames(Runtime& rt, int n, float dt = kFrameTime) {
  for (int i = 0; i < n; ++i) rt.step(dt);
}

}  // namespace ps::testing
