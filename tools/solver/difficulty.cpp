#include "tools/solver/difficulty.h"

#include <cmath>

namespace ps::solver {
namespace {

// A pull `length` units long, back from the rest and `degrees` below the horizontal.
Vec2 pull(Vec2 rest, float degrees, float length) {
  const float rad = degrees * 3.14159265f / 180.f;
  return {rest.x - length * std::cos(rad), rest.y - length * std::sin(rad)};
}

bool onScreen(Vec2 p) { return std::abs(p.x) <= 3.375f - 0.1f && std::abs(p.y) <= 6.f - 0.1f; }

// The same pull with every ball, each as soon as the ball is ready.
Outcome repeated(LevelPlay& level, Vec2 release) {
  return level.play(std::vector<Shot>(static_cast<std::size_t>(level.balls()), Shot{release}));
}

}  // namespace

Difficulty measure(LevelPlay& level) {
  Difficulty d;
  const Vec2 rest = level.rest();
  // The measuring grid: every 5 degrees and 0.15 units, as the solver's coarse search.
  for (float a = -15.f; a <= 85.f + 1e-3f; a += 5.f)
    for (float len = 0.8f; len <= 2.0f + 1e-3f; len += 0.15f) {
      const Vec2 r = pull(rest, a, len);
      if (!onScreen(r)) continue;
      ++d.grid;
      const Outcome o = repeated(level, r);
      if (o.won) ++d.gridWins, d.firstBallWins += o.shotsMade == 1;
    }
  // 25 simple pulls: five angles, five lengths.
  for (float a : {0.f, 20.f, 40.f, 60.f, 80.f})
    for (float len : {0.8f, 1.1f, 1.4f, 1.7f, 2.0f}) {
      const Vec2 r = pull(rest, a, len);
      if (!onScreen(r)) continue;
      ++d.simple;
      d.simpleWins += repeated(level, r).won;
    }
  return d;
}

}  // namespace ps::solver
