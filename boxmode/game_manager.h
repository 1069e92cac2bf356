#pragma once
#include <memory>

#include "boxmode/game_state.h"

namespace ps {

class Runtime;

// The box-throw mode's state and current level index: a plain object, not on
// any scene object, made on first use and kept as long as its runtime, so
// both carry over from one visit of "Game" to the next.
class GameManager {
 public:
  static GameManager& instance(Runtime& rt);

  GameState CurrentGameState() const { return currentGameState; }
  void setCurrentGameState(GameState s) { currentGameState = s; }
  // 0-based index into GameController::levels; shown as level number + 1.
  int CurrentLevel() const { return currentLevel; }
  void setCurrentLevel(int level) { currentLevel = level; }

 private:
  GameManager() = default;
  GameState currentGameState = GameState::NotStarted;
  int currentLevel = 0;
};

}  // namespace ps
