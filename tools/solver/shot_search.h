#pragma once
// Greedy search for a winning play of a level: ball after ball, try a grid of
// pulls from the ball's rest and keep the one that knocks out the most pins.
// A win counts only when its replay keeps every margin of perturb.h (every
// pull a little longer, shorter or turned, every event late; the wider pulls
// too, unless no win keeps them), each played in a clean process, and among those
// the one whose neighbours (the pull moved a little) win too, so the solution
// does not hang on a hair; a shot on the way is kept with an eye to the same.
#include <optional>
#include <vector>

#include "tools/solver/level_play.h"

namespace ps::solver {

struct Solution {
  std::vector<Shot> shots;
  Outcome outcome;  // of playing exactly these shots
  int plays = 0;    // plays run to find it
  int marginsKept = 0;  // of witnessMargins(): all of them, or the best a win found could do
};

struct SearchLimits {
  float viewHalfWidth = 3.375f;  // a pull point must be on screen
  float viewHalfHeight = 6.f;
  float nudge = 0.04f;           // how far a neighbouring pull is moved
  bool trace = false;            // tell stderr the shot kept for each ball
  bool quick = false;            // coarse grid and plain greedy only: for layouts that can be drawn again
};

// Empty when no play found wins within the level's balls. When no win keeps
// every margin, the win that keeps the most (fewer `marginsKept`). `plays`
// of the attempt go to `*spent`.
std::optional<Solution> solve(LevelPlay& level, const SearchLimits& limits, int* spent);

}  // namespace ps::solver
