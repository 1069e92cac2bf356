/*
 * Adds the body and both collider shapes, leaving out the abstract Collider3D.
 */
#include "platform/physics3d/components.h"

#include "platform/engine/component_registry.h"

namespace ps {

void registerPhysics3DComponents(ComponentRegistry& r) {
  r.add<Rigidbody3D>();
  r.add<BoxCollider3D>();
  r.add<SphereCollider3D>();
}

}  // namespace ps
