#pragma once
#include <memory>

#include "boxmode/game_state.h"

namespace ps {

// The box-throw mode's state and current level index: a plain object, not on
// any scene object, made on first use and kept until the program ends, so
// both carry over from one visit of "Game" to the next.
class GameManager {
 public:
  static GameManager& instance();

  GameState CurrentGameState() const { return currentGameState; }
  void setCurrentGameState(GameState s) { currentGameState = s; }
  // 0-based index into GameController::levels; shown as level number + 1.
  int CurrentLevel() const { return currentLevel; }
  void setCurrentLevel(int level) { currentLevel = level; }

  // A new program run for tests that play several in one process: the next
  // use makes a fresh instance. The game never calls it.
  static void forgetInstanceForTests() { gmInstance.reset(); }

 private:
  GameManager() = default;
  inline static std::unique_ptr<GameManager> gmInstance;
  GameState currentGameState = GameState::NotStarted;
  int currentLevel = 0;
};

}  // namespace ps
