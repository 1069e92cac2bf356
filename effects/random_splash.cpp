/*
 * Leaves both the draw and the renderer look-up to the shared picker, called once at start, so
 * later changes to splashes have no effect.
 */
#include "effects/random_splash.h"

#include "effects/random_pick.h"
#include "platform/engine/field_codecs.h"

namespace ps {

void RandomSplash::describe(Fields<RandomSplash>& f) {
  f.doc("A splash's look: one of splashes, picked at random at start, on its sprite renderer.");
  f.field("splashes", &RandomSplash::splashes, "Candidate looks of a splash; one is set at start.");
}

void RandomSplash::Start() { showRandomSprite(gameObject(), splashes); }

}  // namespace ps
