#pragma once
// How hard a level is, measured by playing fixed grids of pulls: what share of
// plain pulls win when the same pull is made with every ball, and whether any
// of 25 simple pulls does so.
#include "tools/solver/level_play.h"

namespace ps::solver {

struct Difficulty {
  int grid = 0;         // pulls of the measuring grid on screen
  int gridWins = 0;     // of them, made with every ball, that win
  int firstBallWins = 0;  // of them that win with the first ball: three stars
  int simple = 0;       // of the 25 simple pulls
  int simpleWins = 0;   // that win made with every ball
};

Difficulty measure(LevelPlay& level);

}  // namespace ps::solver
