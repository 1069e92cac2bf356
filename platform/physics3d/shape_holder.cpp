#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics3d/world_impl.h"

namespace ps {

using namespace bullet_glue;

namespace {
// Below these speeds (metres and radians per second) for two seconds a body
// falls asleep: slow enough that a rolling ball is never stopped by it.
constexpr float kSleepingSpeed = 0.1f;
constexpr float kSleepingSpin = 0.1f;

// Drag as a share of the speed lost per second, which is how Bullet damps:
// the same slowing as a speed divided by (1 + drag × dt) each short step.
float damping(float drag) { return std::clamp(1.f - std::exp(-std::max(drag, 0.f)), 0.f, 1.f); }
}  // namespace

ShapeHolder::ShapeHolder(Physics3D::World& w, Rigidbody3D* b, const GameObject& f) : world(w), body(b), frame(&f) {
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &empty);
  object = std::make_unique<btRigidBody>(info);
  object->setUserPointer(this);
  const Transform& t = frameObject().transform();
  object->setWorldTransform(bt(t.position(), t.rotation()));
  object->setInterpolationWorldTransform(object->getWorldTransform());
  object->setSleepingThresholds(kSleepingSpeed, kSleepingSpin);
}

ShapeHolder::~ShapeHolder() { leaveWorld(); }

bool ShapeHolder::single() const {
  if (children.size() != 1) return false;
  const btTransform& at = compound->getChildTransform(0);
  return at.getOrigin().isZero() && at.getRotation() == btQuaternion::getIdentity();
}

Collider3D* ShapeHolder::colliderAt(int childIndex) const {
  if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return children.empty() ? nullptr : children[0];
  return children[static_cast<std::size_t>(childIndex)];
}

void ShapeHolder::enterWorld() {
  if (inWorld) return;
  world.dynamics().addRigidBody(object.get());
  inWorld = true;
}

void ShapeHolder::leaveWorld() {
  if (!inWorld) return;
  world.dynamics().removeRigidBody(object.get());
  inWorld = false;
}

void ShapeHolder::rebuild() {
  leaveWorld();
  // The old compound and shapes go only once the object no longer uses them.
  std::unique_ptr<btCompoundShape> old = std::move(compound);
  std::vector<std::unique_ptr<btCollisionShape>> oldShapes;
  std::sort(members.begin(), members.end(),
            [](const Collider3D* a, const Collider3D* b) { return a->serial_ < b->serial_; });
  compound = std::make_unique<btCompoundShape>(false, static_cast<int>(members.size()));
  children.clear();
  for (Collider3D* c : members) {
    oldShapes.push_back(std::move(c->shape_));
    c->built_ = c->signature(body);
    c->shape_ = c->makeShape(c->built_.scale);
    if (!c->shape_) continue;
    compound->addChildShape(bt(c->built_.offset, c->built_.turn), c->shape_.get());
    children.push_back(c);
  }
  // One shape where the object is, the usual ball or box, goes to Bullet as
  // it is: a compound around it costs Bullet more than all the rest of a step.
  if (children.empty())
    object->setCollisionShape(&empty);
  else if (single())
    object->setCollisionShape(compound->getChildShape(0));
  else
    object->setCollisionShape(compound.get());
  configure();
  // A body without colliders still moves; scenery without a shape has
  // nothing to be.
  if (body || !children.empty()) enterWorld();
}

void ShapeHolder::configure() {
  btRigidBody& o = *object;
  if (!children.empty()) {
    o.setFriction(children.front()->friction);
    o.setRestitution(children.front()->bounciness);
  }
  int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (!body) {
    o.setMassProps(0, btVector3(0, 0, 0));
    o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    return;
  }
  const bool wasKinematic = o.isKinematicObject();
  const Rigidbody3D& rb = *body;
  if (rb.isKinematic) {
    o.setMassProps(0, btVector3(0, 0, 0));
    o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    o.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    const float m = std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (single())
      compound->getChildShape(0)->calculateLocalInertia(m, inertia);
    else if (!children.empty())
      compound->calculateLocalInertia(m, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * m);
    o.setCollisionFlags(flags);
    o.setMassProps(m, inertia);
    if (wasKinematic || o.getActivationState() == DISABLE_DEACTIVATION) o.forceActivationState(ACTIVE_TAG);
  }
  o.updateInertiaTensor();
  o.setDamping(damping(rb.drag), damping(rb.angularDrag));
  const float turns = rb.freezeRotation ? 0.f : 1.f;
  o.setAngularFactor(btVector3(turns, turns, turns));
  if (rb.freezeRotation) o.setAngularVelocity(btVector3(0, 0, 0));
  if (rb.useGravity) {
    o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(bt(world.gravity));
  } else {
    o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(btVector3(0, 0, 0));
  }
  // Switching between kinematic and dynamic moves the object to another
  // broadphase group, which only adding it again does.
  if (inWorld && wasKinematic != rb.isKinematic) {
    leaveWorld();
    enterWorld();
  }
}

}  // namespace ps
