#pragma once
// Greedy search for a winning play of a level: ball after ball, try a grid of
// pulls from the ball's rest, keep the one that knocks out the most pins, and
// among good shots the one whose neighbours (the pull moved a little) do as
// well, so the solution does not hang on a hair.
#include <optional>
#include <vector>

#include "tools/solver/level_play.h"

namespace ps::solver {

struct Solution {
  std::vector<Shot> shots;
  Outcome outcome;  // of playing exactly these shots
  int plays = 0;    // plays run to find it
};

struct SearchLimits {
  float viewHalfWidth = 3.375f;  // a pull point must be on screen
  float viewHalfHeight = 6.f;
  float nudge = 0.04f;           // how far a neighbouring pull is moved
  bool trace = false;            // tell stderr the shot kept for each ball
  bool quick = false;            // coarse grid and plain greedy only: for layouts that can be drawn again
};

// Empty when no play found wins within the level's balls; `plays` of the
// attempt go to `*spent`.
std::optional<Solution> solve(LevelPlay& level, const SearchLimits& limits, int* spent);

}  // namespace ps::solver
