/*
 * Registers the 2D physics component types with a component registry and finds a component's
 * physics world through its game object's runtime, throwing when there is none.
 */
#include "platform/physics2d/components.h"

#include <stdexcept>

#include "platform/engine/component_registry.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/world.h"

namespace ps {

namespace box2d_glue {
Physics2D& physicsOf(const Component& c) {
  if (Physics2D* world = Physics2D::of(c.gameObject().runtime())) return *world;
  throw std::logic_error("this runtime has no 2D physics");
}
}  // namespace box2d_glue

void registerPhysics2DComponents(ComponentRegistry& r) {
  // Joint2D itself is absent: it is abstract, so only its concrete kinds can be made.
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
