/*
 * Adds the effects' component classes to the caller's registry, one call for each class. A further
 * effect needs both its include and its own add line here.
 */
#include "effects/register_effects.h"

#include "effects/background.h"
#include "effects/ball_sprite_random.h"
#include "effects/bg_music.h"
#include "effects/destroy_self.h"
#include "effects/explosion_destroy.h"
#include "effects/part_auto_destroy.h"
#include "effects/random_pin.h"
#include "effects/random_sound.h"
#include "effects/random_splash.h"
#include "effects/scene_fade.h"
#include "effects/sound_auto_delete.h"
#include "effects/sprite_blinking_script.h"
#include "platform/engine/component_registry.h"

namespace ps {

void registerEffectsComponents(ComponentRegistry& registry) {
  // Objects that end themselves, and blinking.
  registry.add<DestroySelf>();
  // Takes its delay from the clip's length, where DestroySelf waits a time set in its field.
  registry.add<SoundAutoDelete>();
  // Has no delay known beforehand: it polls until the particles are gone.
  registry.add<PartAutoDestroy>();
  registry.add<ExplosionDestroy>();
  registry.add<SpriteBlinkingScript>();

  // Random looks, backdrops and music; the fade between scenes.
  registry.add<BallSpriteRandom>();
  registry.add<RandomPin>();
  registry.add<RandomSound>();
  registry.add<RandomSplash>();
  registry.add<Background>();
  registry.add<BGMusic>();
  registry.add<SceneFade>();
}

}  // namespace ps
