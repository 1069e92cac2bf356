#include "effects/register_effects.h"

#include "effects/background.h"
#include "effects/ball_sprite_random.h"
#include "effects/bg_music.h"
#include "effects/random_pin.h"
#include "effects/random_sound.h"
#include "effects/random_splash.h"
#include "effects/scene_fade.h"
#include "platform/engine/component_registry.h"

namespace ps {

void registerEffectsComponents(ComponentRegistry& registry) {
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
