/*
 * Adds the targets and level gadgets to the registry it is given, one add per type, and touches
 * nothing else. Both registerGameComponents, for the running game, and gameComponentReference,
 * which fills a registry for this layer alone, go through it, so a type added here reaches the
 * game and the written reference together.
 */
#include "gadgets/register_gadgets.h"

#include "gadgets/bomb.h"
#include "gadgets/bounce.h"
#include "gadgets/bubble.h"
#include "gadgets/button_lvl4.h"
#include "gadgets/cannon.h"
#include "gadgets/circular_motion.h"
#include "gadgets/fan_rotation_script.h"
#include "gadgets/flipper.h"
#include "gadgets/laser.h"
#include "gadgets/laser_collision.h"
#include "gadgets/magnet_sprite_change.h"
#include "gadgets/mover_rotator.h"
#include "gadgets/moving_platform.h"
#include "gadgets/outside_destroy.h"
#include "gadgets/pin_holder.h"
#include "gadgets/pins.h"
#include "gadgets/teleport.h"
#include "gadgets/teleport_collision.h"
#include "gadgets/triangle_rotator.h"
#include "platform/engine/component_registry.h"

namespace ps {

void registerGadgetComponents(ComponentRegistry& registry) {
  registry.add<Pins>();
  registry.add<PinHolder>();
  registry.add<CircularMotion>();

  // Teleporters, magnets and bubbles, bounce pads, flippers and the level border.
  registry.add<Teleport>();
  // Registered apart from Teleport because it sits on a portal and takes the trigger there,
  // handing the ball to the Teleport.
  registry.add<TeleportCollision>();
  registry.add<MagnetSpriteChange>();
  registry.add<Bubble>();
  registry.add<Bounce>();
  registry.add<Flipper>();
  registry.add<OutsideDestroy>();

  // Lasers, bombs, cannons, push switches, moving scenery and the fan's spinner.
  registry.add<Laser>();
  registry.add<LaserCollision>();
  registry.add<Bomb>();
  registry.add<Cannon>();
  registry.add<ButtonLvl4>();
  registry.add<MovingPlatform>();
  registry.add<MoverRotator>();
  registry.add<TriangleRotator>();
  registry.add<FanRotationScript>();

}

}  // namespace ps
