/*
 * Hands balls to the shared sprite picker once, at start; an empty list or a missing renderer
 * leaves the sprite as it was.
 */
#include "effects/ball_sprite_random.h"

#include "effects/random_pick.h"
#include "platform/engine/field_codecs.h"

namespace ps {

void BallSpriteRandom::describe(Fields<BallSpriteRandom>& f) {
  f.doc("A ball's look: one of balls, picked at random at start, on its sprite renderer.");
  f.field("balls", &BallSpriteRandom::balls, "Candidate looks of a ball; one is set at start.");
}

void BallSpriteRandom::Start() { showRandomSprite(gameObject(), balls); }

}  // namespace ps
