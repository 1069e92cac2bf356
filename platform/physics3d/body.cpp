/*
 * Puts a scene object's body into the Bullet world, takes it out again, and keeps settings and
 * velocities in step between the two. A ShapeHolder owns the Bullet body, so holder_ being set is
 * what marks the component as in the world. Velocities then live on the Bullet body; otherwise
 * they wait in velocity_ and angularVelocity_. Colliders point back at the holder, so each way out
 * clears those pointers too.
 */
#include "platform/physics3d/body.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/world_impl.h"

namespace ps {

using namespace bullet_glue;

void Rigidbody3D::describe(Fields<Rigidbody3D>& f) {
  f.doc(
      "Moves the object by 3D physics: it falls, is pushed and bumps into colliders. Its colliders and those of "
      "children without a body of their own move with it as one shape.");
  f.field("mass", &Rigidbody3D::mass, "Mass in kilograms.");
  f.field("useGravity", &Rigidbody3D::useGravity, "Whether the world's gravity pulls this body.");
  f.field("isKinematic", &Rigidbody3D::isKinematic, "Moves only as code moves its transform; pushes, is not pushed.");
  f.field("interpolation", &Rigidbody3D::interpolation,
          "None, or Interpolate: the drawn pose is smoothed between the last two physics steps.");
  f.field("drag", &Rigidbody3D::drag, "Slows the body's travel.");
  f.field("angularDrag", &Rigidbody3D::angularDrag, "Slows the body's spin.");
  f.field("freezeRotation", &Rigidbody3D::freezeRotation, "Never turns.");
  f.method("Sleep", &Rigidbody3D::Sleep);
  f.method("WakeUp", &Rigidbody3D::WakeUp);
}

Rigidbody3D::Rigidbody3D() = default;

Rigidbody3D::~Rigidbody3D() {
  if (!holder_) return;
  // Colliders keep raw pointers to the holder, so they must let go before it is freed.
  for (Collider3D* c : holder_->members) c->holder_ = nullptr, c->attachedTo_ = nullptr;
  holder_.reset();
  if (Physics3D::World* w = physics_->worldIfAny()) w->bodies.remove(*this);
}

btRigidBody* Rigidbody3D::body() const { return holder_ ? holder_->object.get() : nullptr; }

void Rigidbody3D::onLive() {
  if (holder_) return;
  Physics3D* ph = Physics3D::of(gameObject().runtime());
  if (!ph) return;
  physics_ = ph;
  Physics3D::World& w = ph->world();
  holder_ = std::make_unique<ShapeHolder>(w, this, gameObject());
  btRigidBody& b = *holder_->object;
  // Hands over the velocities set, or saved by onNotLive, while there was no body.
  b.setLinearVelocity(bt(velocity_));
  b.setAngularVelocity(bt(angularVelocity_));
  applied_ = wanted();
  const Transform& t = gameObject().transform();
  syncedPose_ = t.poseVersion();
  // Both poses start equal, so interpolation has no older place to blend from.
  writtenPosition_ = previousPosition_ = t.position();
  writtenRotation_ = previousRotation_ = t.rotation();
  w.bodies.add(*this);

  // Colliders here and below that hung elsewhere until now (their own fixed
  // object, or a body further up) move over to this one.
  std::vector<Collider3D*> adopted;
  // The lambda takes itself as a parameter to recurse. It visits the whole subtree, but findBody()
  // leaves out triggers and colliders with a nearer live body.
  auto adopt = [&](auto& self, GameObject& o) -> void {
    for (const auto& c : o.components())
      if (auto* col = componentAs<Collider3D>(c.get()); col && col->physics_ && col->findBody() == this) {
        // Must come first: detach() takes the collider out of its old holder and clears the very
        // pointers set next.
        col->detach();
        col->attachedTo_ = this;
        col->holder_ = holder_.get();
        holder_->members.push_back(col);
      }
    for (GameObject* child : o.children()) self(self, *child);
  };
  adopt(adopt, gameObject());
  // One rebuild after the walk covers all the adopted colliders.
  holder_->rebuild();
}

void Rigidbody3D::onNotLive() {
  if (!holder_) return;
  // Read before the holder goes, so a body switched off and on again keeps its motion.
  velocity_ = ps3(holder_->object->getLinearVelocity());
  angularVelocity_ = ps3(holder_->object->getAngularVelocity());
  // The list is taken out because it is needed after the holder is gone. By then findBody() skips
  // this body, so attach() can't pick it again.
  std::vector<Collider3D*> mine = std::move(holder_->members);
  holder_->members.clear();
  for (Collider3D* c : mine) c->holder_ = nullptr, c->attachedTo_ = nullptr;
  holder_.reset();
  if (Physics3D::World* w = physics_->worldIfAny()) w->bodies.remove(*this);
  physics_ = nullptr;
  // Colliders that stay live fall back to another body or stand as scenery;
  // those on objects that are going go with them.
  for (Collider3D* c : mine)
    if (c->physics_ && !c->gameObject().destroying()) c->attach();
}

void Rigidbody3D::applyFields() {
  if (!holder_) return;
  applied_ = wanted();
  holder_->configure();
  // Forced, so that a sleeping body also wakes to the new settings.
  holder_->object->activate(true);
}

const std::vector<Collider3D*>& Rigidbody3D::attachedColliders() const {
  static const std::vector<Collider3D*> none;
  return holder_ ? holder_->children : none;
}

Vec3 Rigidbody3D::velocity() const {
  if (btRigidBody* b = body()) return ps3(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody3D::setVelocity(Vec3 v) {
  btRigidBody* b = body();
  if (!b) {
    velocity_ = v;
    return;
  }
  // Fields are plain members that may have just changed, so they reach Bullet before the velocity
  // does.
  applyFieldsIfChanged();
  // The value is dropped, not kept for when the body stops being kinematic.
  if (isKinematic) return;
  b->setLinearVelocity(bt(v));
  b->activate(true);
}

Vec3 Rigidbody3D::angularVelocity() const {
  if (btRigidBody* b = body()) return ps3(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody3D::setAngularVelocity(Vec3 w) {
  btRigidBody* b = body();
  if (!b) {
    angularVelocity_ = w;
    return;
  }
  applyFieldsIfChanged();
  if (isKinematic || freezeRotation) return;
  b->setAngularVelocity(bt(w));
  b->activate(true);
}

void Rigidbody3D::setUseGravity(bool on) {
  useGravity = on;
  applyFieldsIfChanged();
}

void Rigidbody3D::AddForce(Vec3 force, ForceMode3D mode) {
  btRigidBody* b = body();
  if (!b) return;
  applyFieldsIfChanged();
  if (isKinematic) return;
  // With mass 2 and a force of (6, 0, 0), Impulse adds 3 to the x velocity and VelocityChange adds
  // 6. Force adds 0.06 over a step of 0.02 seconds, before drag.
  switch (mode) {
    case ForceMode3D::Force:
      b->applyCentralForce(bt(force));
      break;
    case ForceMode3D::Impulse:
      b->applyCentralImpulse(bt(force));
      break;
    case ForceMode3D::VelocityChange:
      b->setLinearVelocity(b->getLinearVelocity() + bt(force));
      break;
  }
  b->activate(true);
}

bool Rigidbody3D::IsSleeping() const {
  btRigidBody* b = body();
  // Without a Bullet body, or while kinematic, the answer is false.
  return b && !isKinematic && !b->isActive();
}

void Rigidbody3D::Sleep() {
  btRigidBody* b = body();
  if (!b || isKinematic) return;
  // Velocity and forces still waiting for a step are cleared, or the body would carry on with them
  // when woken.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->clearForces();
  b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody3D::WakeUp() {
  if (btRigidBody* b = body()) b->activate(true);
}

}  // namespace ps
