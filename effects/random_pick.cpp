/*
 * Looks for the renderer first, so without one no random number is drawn; the chosen sprite is
 * copied from the list.
 */
#include "effects/random_pick.h"

#include "platform/engine/runtime.h"
#include "platform/render/drawing_components.h"

namespace ps {

void showRandomSprite(GameObject& object, const std::vector<Sprite>& looks) {
  auto* renderer = object.GetComponent<SpriteRenderer>();
  if (!renderer) return;
  if (const Sprite* look = pickAtRandom(object.runtime().random(), looks)) renderer->sprite = *look;
}

}  // namespace ps
