/*
 * Looks up a runtime's list of drawn kinds and fills it with four.
 */
#include "platform/render/drawn_kinds.h"

#include "platform/engine/runtime.h"
#include "platform/render/drawing_components.h"

namespace ps {

DrawnKinds* DrawnKinds::of(const Runtime& runtime) { return runtime.findSystem<DrawnKinds>(); }

void registerDrawnKinds(DrawnKinds& kinds) {
  // Adding appends without checking for duplicates, so a repeated line lists its kind twice.
  kinds.add<SpriteRenderer>();
  kinds.add<LineRenderer>();
  kinds.add<TrailRenderer>();
  kinds.add<ParticleSystem>();
}

}  // namespace ps
