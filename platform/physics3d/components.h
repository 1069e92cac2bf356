#pragma once
// The parts of a scene object that take part in 3D physics.
#include "platform/physics3d/body.h"
#include "platform/physics3d/colliders.h"
#include "platform/physics3d/world.h"

namespace ps {

class ComponentRegistry;

// Every 3D physics part that scene data may name.
void registerPhysics3DComponents(ComponentRegistry& r);

}  // namespace ps
