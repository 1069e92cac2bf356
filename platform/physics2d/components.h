#pragma once
// The parts of a scene object that take part in 2D physics.
#include "platform/physics2d/body.h"
#include "platform/physics2d/colliders.h"
#include "platform/physics2d/effectors.h"
#include "platform/physics2d/joints.h"

namespace ps {

class ComponentRegistry;

// Every 2D physics part that scene data may name.
void registerPhysics2DComponents(ComponentRegistry& r);

}  // namespace ps
