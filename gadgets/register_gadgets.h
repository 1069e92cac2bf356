#pragma once

namespace ps {

class ComponentRegistry;

// Adds the components of the targets and level gadgets: Pins, PinHolder,
// CircularMotion; Laser, LaserCollision, Bomb, Cannon, ButtonLvl4,
// MovingPlatform, MoverRotator, TriangleRotator, FanRotationScript.
void registerGadgetComponents(ComponentRegistry& registry);

}  // namespace ps
