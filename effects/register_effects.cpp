#include "effects/register_effects.h"

#include "effects/destroy_self.h"
#include "effects/explosion_destroy.h"
#include "effects/part_auto_destroy.h"
#include "effects/sound_auto_delete.h"
#include "effects/sprite_blinking_script.h"
#include "platform/engine/component_registry.h"

namespace ps {

void registerEffectsComponents(ComponentRegistry& registry) {
  registry.add<DestroySelf>();
  registry.add<SoundAutoDelete>();
  registry.add<PartAutoDestroy>();
  registry.add<ExplosionDestroy>();
  registry.add<SpriteBlinkingScript>();
}

}  // namespace ps
