/*
 * Sums the best wins of levels 1 to 250 every frame, but rewrites the label only when the sum has
 * changed.
 */
#include "match/star_total.h"

#include <string>

#include "match/level_stars.h"
#include "match/names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/ui/ui.h"

namespace ps {

void StarTotal::describe(Fields<StarTotal>& f) {
  f.doc("Shows the stars won over all levels (each level's best win) out of all there are.");
  f.field("label", &StarTotal::label, "Shows \"won / all\".");
}

void StarTotal::Update() {
  Text* text = label.get();
  if (!text) return;
  const Preferences* prefs = gameObject().runtime().services().prefs;
  int won = 0;
  for (int level = 1; level <= kLevelCount; ++level) won += bestStars(prefs, level);
  // The initial -1 matches no possible sum, so a total of 0 is still written once, as "0 / 750".
  if (won == shown_) return;
  shown_ = won;
  text->text = std::to_string(won) + " / " + std::to_string(kStarsPerLevel * kLevelCount);
}

}  // namespace ps
