/*
 * Makes one list button stand for one level. Start parses the object's name into a zero-based
 * index and fetches the Button; until that succeeds btn stays empty and Update leaves the button
 * alone. From then on Update compares the index with the reached-level preference every frame, and
 * a press hands the index to GameManager before GameController's coroutine is started.
 */
#include "boxmode/level_loader_script.h"

#include <charconv>
#include <string>

#include "boxmode/box_names.h"
#include "boxmode/box_prefs.h"
#include "boxmode/game_controller.h"
#include "boxmode/game_manager.h"
#include "boxmode/scroll_view_controller.h"
#include "platform/animation/animator.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/ui/ui.h"

namespace ps {

using namespace boxmode;

void LevelLoaderScript::describe(Fields<LevelLoaderScript>& f) {
  f.doc("A box-throw level button, named with its level number: open once that level is reached; builds it.");
  f.field("ScrollLevel", &LevelLoaderScript::ScrollLevel, "The level list's animator, closed after a pick.");
  f.method("OnLevelBtnClick", &LevelLoaderScript::OnLevelBtnClick);
}

void LevelLoaderScript::Start() {
  GameObject& self = gameObject();
  const std::string& name = self.name();
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // A name that is not a level number leaves the button as it is, and a
  // press on it picks the first level.
  if (error != std::errc{} || end != name.data() + name.size()) return;
  // The name "7" gives index 6; widening before the subtraction keeps the lowest int from
  // overflowing.
  intLevelValue = static_cast<int>(static_cast<long long>(number) - 1);  // wraps, as the number may be any int
  btn = self.GetComponent<Button>();
  if (Text* label = self.GetComponentInChildren<Text>()) label->text = name;
}

void LevelLoaderScript::Update() {
  // A stored 4 enables indexes 0 to 4, the buttons "1" to "5".
  if (btn) btn->interactable = reached_.read(gameObject().runtime()) >= intLevelValue;
}

void LevelLoaderScript::OnLevelBtnClick() {
  Runtime& rt = gameObject().runtime();
  GameManager::instance(rt).setCurrentLevel(intLevelValue);
  GameController* controller = GameController::GControlManager(rt).get();
  if (!controller) return;
  controller->StartCoroutine(controller->SetUpGame(0));
  if (!ScrollLevel) return;
  ScrollLevel->SetTrigger(trigger::kClose);
  // ObjectThrowScript reads this flag in its Update and turns the throw area back on once it is
  // false.
  ScrollViewController::islevelOpen(rt) = false;
}

}  // namespace ps
