#pragma once
// The player of the level benchmarks: one shot a cycle, as a player would
// make it on level "1": press on the resting ball, pull it down and back over
// a third of a second, let go, and watch the pins fall.
#include "runner/replay.h"

namespace bench {

// Frames of one cycle; the shot falls in its first one and a half seconds.
constexpr long kCycle = 600;

inline ps::runner::Replay playerShot() {
  using Kind = ps::runner::Replay::Kind;
  const float restX = -1.8f, restY = -2.89f, pullX = 1.6f, pullY = 1.2f;
  ps::runner::Replay shot;
  auto add = [&](long frame, Kind kind, float x, float y) {
    shot.add({.frame = frame, .kind = kind, .world = true, .at = {x, y}});
  };
  add(61, Kind::Down, restX, restY);
  for (long f = 62; f < 81; ++f) {
    float t = static_cast<float>(f - 61) / 20.f;
    add(f, Kind::Move, restX - pullX * t, restY - pullY * t);
  }
  add(81, Kind::Up, restX - pullX, restY - pullY);
  return shot;
}

}  // namespace bench
