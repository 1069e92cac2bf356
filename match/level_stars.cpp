#include "match/level_stars.h"

#include <algorithm>

#include "match/names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"
#include "platform/ui/ui.h"

namespace ps {

void LevelStars::describe(Fields<LevelStars>& f) {
  f.doc("Stars of a level button: the level's best win, shown while the button is open.");
  f.field("level", &LevelStars::level, "The button's level.");
  f.field("row", &LevelStars::row, "The object holding the stars; inactive while the button is locked.");
  f.field("stars", &LevelStars::stars, "The three star images, first to third.");
  f.field("full", &LevelStars::full, "Picture of a lit star.");
  f.field("empty", &LevelStars::empty, "Picture of an unlit star.");
}

int bestStars(const Preferences* prefs, int level) {
  // Stars belong to a win: a best-stars key of a level whose own key says
  // it is not won (a hand-edited or half-written save) counts for nothing.
  if (!prefs || prefs->GetInt(levelKey(level)) != 1) return 0;
  return std::clamp(prefs->GetInt(bestStarsKey(levelKey(level))), 0, kStarsPerLevel);
}

void LevelStars::Update() {
  GameObject* shelf = row.get();
  if (!shelf) return;
  // The button's own look says whether it is open (LevelUnlock sets it).
  const Button* button = gameObject().GetComponent<Button>();
  const bool open = button && button->interactable;
  if (shelf->activeSelf() != open) shelf->SetActive(open);
  if (!open) return;
  const int lit = bestStars(gameObject().runtime().services().prefs, level);
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (Image* star = stars[i].get()) star->sprite = static_cast<int>(i) < lit ? full : empty;
}

}  // namespace ps
