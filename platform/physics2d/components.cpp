/*
 * Adds nine concrete 2D physics components to the given registry, leaving out the shared bases,
 * and finds a component's physics world through the runtime of its game object.
 */
#include "platform/physics2d/components.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/physics2d.h"

namespace ps {

namespace box2d_glue {
Physics2D& physicsOf(const Component& c) { return Physics2D::of(c.gameObject().runtime()); }
}  // namespace box2d_glue

void registerPhysics2DComponents(ComponentRegistry& r) {
  r.add<Rigidbody2D>();
  r.add<CircleCollider2D>();
  r.add<BoxCollider2D>();
  r.add<CapsuleCollider2D>();
  r.add<SpringJoint2D>();
  r.add<HingeJoint2D>();
  r.add<FixedJoint2D>();
  r.add<AreaEffector2D>();
  r.add<PointEffector2D>();
}

}  // namespace ps
