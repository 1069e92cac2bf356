#pragma once
#include <vector>

#include "core/object.h"
#include "core/routine.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class Runtime;

// The level controller of "Game": builds the current level from its
// template, steps to the next or previous level, keeps how far the player
// has come in this visit under "levelNos", and marks a level won.
class GameController : public Behaviour {
 public:
  static constexpr const char* kName = "GameController";
  static void describe(Fields<GameController>& f);

  std::vector<Template> levels;  // entry i is level index i
  Ref<GameObject> playerController;  // read by nothing
  Ref<GameObject> currentLevelObject;  // the clone of the current level's template

  // The controller that started last in the runtime; never cleared (it reads
  // as none once its scene is gone).
  static Ref<GameController>& GControlManager(Runtime& rt);

  void Start() override;

  void SetUpLevel();
  void OnLevelCompletion();
  void onNextLevel();
  void onNextClick();
  void onPreviousLevel();
  void loadAdOnGameSetup() {}

  // Builds the level at CurrentLevel: play state at once, the level itself
  // after `waitTime` (the next frame for 0), so the old one stays until then.
  // Each start replaces the level in turn; the index is the one current when
  // the level is built. Started by this controller and by a level button.
  Routine SetUpGame(float waitTime);

 private:
  int levelCount() const { return static_cast<int>(levels.size()); }
};

}  // namespace ps
