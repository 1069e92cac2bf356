/*
 * Makes a single draw from tins at start; with no entries or no renderer the pin keeps the sprite
 * it had.
 */
#include "effects/random_pin.h"

#include "effects/random_pick.h"
#include "platform/engine/field_codecs.h"

namespace ps {

void RandomPin::describe(Fields<RandomPin>& f) {
  f.doc("A pin's look: one of tins, picked at random at start, on its sprite renderer.");
  f.field("tins", &RandomPin::tins, "Candidate looks of a pin; one is set at start.");
}

void RandomPin::Start() { showRandomSprite(gameObject(), tins); }

}  // namespace ps
