#include "gadgets/register_gadgets.h"

#include "gadgets/bounce.h"
#include "gadgets/bubble.h"
#include "gadgets/circular_motion.h"
#include "gadgets/flipper.h"
#include "gadgets/magnet_sprite_change.h"
#include "gadgets/outside_destroy.h"
#include "gadgets/pin_holder.h"
#include "gadgets/pins.h"
#include "gadgets/teleport.h"
#include "gadgets/teleport_collision.h"
#include "platform/engine/component_registry.h"

namespace ps {

void registerGadgetComponents(ComponentRegistry& registry) {
  registry.add<Pins>();
  registry.add<PinHolder>();
  registry.add<CircularMotion>();

  // Teleporters, magnets and bubbles, bounce pads, flippers and the level border.
  registry.add<Teleport>();
  registry.add<TeleportCollision>();
  registry.add<MagnetSpriteChange>();
  registry.add<Bubble>();
  registry.add<Bounce>();
  registry.add<Flipper>();
  registry.add<OutsideDestroy>();
}

}  // namespace ps
