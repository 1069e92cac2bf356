/*
 * Moves the game between levels. The public steps change the current index in GameManager and then
 * start SetUpGame, which sets the play state, waits, destroys the old level and builds the one at
 * the index. The saved progress is separate from that index: it limits onNextClick and is raised
 * by onNextLevel. Start has to come first, as it brings both into the range of the level list.
 */
#include "boxmode/game_controller.h"

#include <algorithm>

#include "boxmode/box_names.h"
#include "boxmode/box_prefs.h"
#include "boxmode/game_manager.h"
#include "boxmode/theme_controller.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/world.h"

namespace ps {

using namespace boxmode;

void GameController::describe(Fields<GameController>& f) {
  f.doc("Box-throw level controller: builds the current level's template, next and previous, the progress kept.");
  f.field("levels", &GameController::levels, "The level templates; entry i is level index i (number i + 1).");
  f.field("playerController", &GameController::playerController, "Read by nothing.");
  f.method("SetUpLevel", &GameController::SetUpLevel);
  f.method("OnLevelCompletion", &GameController::OnLevelCompletion);
  f.method("onNextLevel", &GameController::onNextLevel);
  f.method("onNextClick", &GameController::onNextClick);
  f.method("onPreviousLevel", &GameController::onPreviousLevel);
  f.method("loadAdOnGameSetup", &GameController::loadAdOnGameSetup);
}

Ref<GameController>& GameController::GControlManager(Runtime& rt) {
  struct Published {
    Ref<GameController> value;
  };
  return rt.owned<Published>().value;
}

void GameController::Start() {
  Runtime& rt = gameObject().runtime();
  // The furthest level reached is the player's progress: it stays from visit
  // to visit, brought inside the levels there are. Every visit starts at the
  // first level; the list and the next button lead on from there.
  const int count = levelCount();
  const int reached = readPref(rt, pref_key::kLevelNos);
  // With 10 levels, a stored 12 becomes 9 and a stored 4 stays. An empty list gives -1, and
  // SetUpGame builds nothing for a negative index.
  const int kept = count == 0 ? -1 : std::clamp(reached, 0, count - 1);
  if (kept != reached) writePref(rt, pref_key::kLevelNos, kept);
  GameManager::instance(rt).setCurrentLevel(count == 0 ? -1 : 0);
  StartCoroutine(SetUpGame(0));
  GControlManager(rt) = this;
}

// The state changes before the wait and the level after it, so for a moment the play state holds
// while the old level is still there.
Routine GameController::SetUpGame(float waitTime) {
  Runtime& rt = gameObject().runtime();
  GameManager& gm = GameManager::instance(rt);
  gm.setCurrentGameState(GameState::PlayState);
  co_await WaitForSeconds{waitTime};
  if (GameObject* old = currentLevelObject.get()) rt.Destroy(old);
  // Read after the wait, so two quick steps both build the level of the final index; the second
  // run destroys the first one's clone.
  const int level = gm.CurrentLevel();
  if (level < 0 || level >= levelCount()) co_return;
  currentLevelObject = rt.Instantiate(levels[static_cast<std::size_t>(level)]);
  // A level plays the same however it was reached: the old level's traces
  // in the 3D world would otherwise steer how the ball bounces.
  if (Physics3D* physics = Physics3D::of(rt)) physics->restartWorld();
  // The theme takes the 1-based level number.
  if (ThemeController* theme = ThemeController::InstanceTheme(rt).get()) theme->setTheme(level + 1);
}

void GameController::SetUpLevel() { StartCoroutine(SetUpGame(0)); }

// Only sets the state; moving on is left to onNextLevel.
void GameController::OnLevelCompletion() {
  GameManager::instance(gameObject().runtime()).setCurrentGameState(GameState::CompletedState);
}

void GameController::onNextLevel() {
  Runtime& rt = gameObject().runtime();
  GameManager& gm = GameManager::instance(rt);
  gm.setCurrentLevel(gm.CurrentLevel() + 1);
  // Progress is stored before the index wraps. Finishing index 9 of 10 stores 10 and then goes to
  // level 0; the stored 10 lets onNextClick step past the last level and wrap too, until the next
  // Start brings it back to 9.
  if (readPref(rt, pref_key::kLevelNos) < gm.CurrentLevel()) writePref(rt, pref_key::kLevelNos, gm.CurrentLevel());
  if (gm.CurrentLevel() >= levelCount()) gm.setCurrentLevel(0);
  StartCoroutine(SetUpGame(0));
}

void GameController::onNextClick() {
  Runtime& rt = gameObject().runtime();
  GameManager& gm = GameManager::instance(rt);
  // The button leads only to levels already reached: with progress 3 it works from index 2 but not
  // from 3. Unlike onNextLevel, it leaves the progress alone.
  if (gm.CurrentLevel() >= readPref(rt, pref_key::kLevelNos)) return;
  gm.setCurrentLevel(gm.CurrentLevel() + 1);
  if (gm.CurrentLevel() >= levelCount()) gm.setCurrentLevel(0);
  StartCoroutine(SetUpGame(0));
}

void GameController::onPreviousLevel() {
  GameManager& gm = GameManager::instance(gameObject().runtime());
  // Stops at the first level, which is then built afresh.
  gm.setCurrentLevel(gm.CurrentLevel() - 1 < 0 ? 0 : gm.CurrentLevel() - 1);
  StartCoroutine(SetUpGame(0));
}

}  // namespace ps
