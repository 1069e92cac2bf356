#include "match/level_selction_canvas.h"

#include "match/names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"
#include "platform/ui/ui.h"

namespace ps {

void LevelSelctionCanvas::describe(Fields<LevelSelctionCanvas>& f) {
  f.doc("Level list: placed on the page of the level just left; loads levels; Back leads to the main menu.");
  f.field("levelContainer", &LevelSelctionCanvas::levelContainer, "The rectangle holding every level button.");
  f.field("difference", &LevelSelctionCanvas::difference, "Vertical distance between the positions of two pages.");
  f.field("initialValue", &LevelSelctionCanvas::initialValue, "Vertical position of levelContainer showing page 0.");
  f.method("GoToLevel", &LevelSelctionCanvas::GoToLevel);
  f.method("UnlockAll", &LevelSelctionCanvas::UnlockAll);
  f.method("MainMenu", &LevelSelctionCanvas::MainMenu);
}

void LevelSelctionCanvas::Start() { ParticularLevel(); }

void LevelSelctionCanvas::Update() {
  if (gameObject().runtime().input().GetKeyDown(Key::Escape)) MainMenu();
}

void LevelSelctionCanvas::MainMenu() { gameObject().runtime().LoadScene(scene::kMainMenu); }

void LevelSelctionCanvas::GoToLevel(const std::string& levelNumber) {
  Runtime& rt = gameObject().runtime();
  // Only scenes of the build list: an argument is never taken for a file.
  if (rt.buildIndexOf(levelNumber) < 0) {
    rt.log().error(gameObject().path() + ": GoToLevel(\"" + levelNumber + "\"): no such scene in the build list");
    return;
  }
  rt.LoadScene(levelNumber);
}

void LevelSelctionCanvas::UnlockAll() {
  Runtime& rt = gameObject().runtime();
  // The keys of levels 0 to 249, the ones whose wins open the buttons of
  // levels 1 to 250.
  if (Preferences* prefs = rt.services().prefs)
    for (int i = 0; i < kLevelCount; ++i) prefs->SetInt(levelKey(i), 1);
  rt.log().info("AllUnlocked");
}

void LevelSelctionCanvas::ParticularLevel() {
  Preferences* prefs = gameObject().runtime().services().prefs;
  if (!prefs) return;
  const int n = prefs->GetInt(pref_key::kLevelNumber);
  if (n >= 1 && n <= kLevelCount && levelContainer) {
    const int page = (n - 1) / kPageSize;
    levelContainer->anchoredPosition.y = initialValue - static_cast<float>(page) * difference;
  }
  // Consumed: opening the list from the main menu keeps the scene's place.
  prefs->SetInt(pref_key::kLevelNumber, 0);
}

}  // namespace ps
