#include "platform/physics2d/body.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/colliders.h"
#include "platform/physics2d/glue.h"
#include "platform/physics2d/world.h"

namespace ps {

using namespace box2d_glue;

void Rigidbody2D::describe(Fields<Rigidbody2D>& f) {
  f.doc(
      "Moves the object by physics: a dynamic body falls and is pushed, a kinematic one moves only as code "
      "says, a static one stays. Its colliders and those of children without a body of their own move with it.");
  f.field("bodyType", &Rigidbody2D::bodyType, "Dynamic, Kinematic or Static.");
  f.field("mass", &Rigidbody2D::mass, "Mass in kilograms, whatever the colliders' densities.");
  f.field("gravityScale", &Rigidbody2D::gravityScale, "How strongly gravity pulls this body.");
  f.field("linearDrag", &Rigidbody2D::linearDrag, "Slows the body's travel.");
  f.field("angularDrag", &Rigidbody2D::angularDrag, "Slows the body's spin.");
  f.field("fixedRotation", &Rigidbody2D::fixedRotation, "Never turns.");
  f.field("continuous", &Rigidbody2D::continuous,
          "Swept collision, so that a fast body cannot pass through thin ones.");
  f.field("initialVelocity", &Rigidbody2D::initialVelocity, "Velocity the body starts with, metres per second.");
}

void Rigidbody2D::onLive() {
  if (body_) return;
  Physics2D& ph = physicsOf(*this);
  const Transform& t = gameObject().transform();
  b2BodyDef def;
  def.type = b2Type(bodyType);
  def.position = b2(t.position().xy());
  def.angle = t.angle() * kDegToRad;
  if (bodyType != BodyType2D::Static) {
    def.linearVelocity = b2(velocitySet_ ? velocity_ : initialVelocity);
    def.angularVelocity = velocitySet_ ? angularVelocity_ : 0.f;
  }
  def.linearDamping = linearDrag;
  def.angularDamping = angularDrag;
  def.fixedRotation = fixedRotation;
  def.bullet = continuous;
  def.gravityScale = gravityScale;
  def.userData.pointer = Physics2D::tag(*this);
  physics_ = &ph;
  body_ = ph.world().CreateBody(&def);
  applied_ = wanted();
  syncedPose_ = t.poseVersion();
  ph.addBody(*this);

  // Colliders here and below that hung elsewhere until now (their own static
  // body, or a body further up) move over to this one.
  auto adopt = [this](auto& self, GameObject& o) -> void {
    for (const auto& c : o.components())
      if (auto* col = componentAs<Collider2D>(c.get());
          col && col->physics_ && col->findBody() == this && col->attachedTo_.get() != this)
        col->attach();
    for (GameObject* child : o.children()) self(self, *child);
  };
  adopt(adopt, gameObject());
  applyMass();
  ph.rebuildWaitingJoints();
}

void Rigidbody2D::onNotLive() { destroyBody(true); }

Rigidbody2D::~Rigidbody2D() { destroyBody(false); }

void Rigidbody2D::destroyBody(bool reattachColliders) {
  if (!body_) return;
  Physics2D& ph = *physics_;
  velocity_ = ps2(body_->GetLinearVelocity());
  angularVelocity_ = body_->GetAngularVelocity();
  velocitySet_ = true;
  moving_ = turning_ = false;
  ph.removeBody(*this);
  // Taken off in the order they went live, as the world lists them, so that
  // Box2D's own lists come out the same whatever order they were attached in.
  // The body is out of use first: its mass no longer matters.
  std::vector<Collider2D*> mine = std::move(attached_);
  attached_.clear();
  std::sort(mine.begin(), mine.end(), [](const Collider2D* a, const Collider2D* b) { return a->liveSlot_ < b->liveSlot_; });
  b2Body* going = std::exchange(body_, nullptr);
  for (Collider2D* c : mine) c->detach();
  // Takes the joints on this body with it; the destruction listener clears
  // their pointers.
  ph.destroyBody(*going, *this);
  physics_ = nullptr;
  if (!reattachColliders) return;
  // Colliders that stay live fall back to another body or to their own.
  for (Collider2D* c : mine)
    if (c->physics_ && c->gameObject().activeInHierarchy()) c->attach();
}

b2Body* Rigidbody2D::current() {
  applyFields();
  return body_;
}

void Rigidbody2D::applyFields() {
  if (!body_) return;
  physics_->settle();
  Applied w = wanted();
  if (w == applied_) return;
  Applied old = applied_;
  applied_ = w;
  if (w.bodyType != old.bodyType) {
    // A move still waiting for its step (a dragged ball let go in a frame
    // without one) is done now: the speed that was to carry the body there
    // must not outlive the kinematic body, nor the step stop a launched one.
    if (moving_ || turning_) {
      body_->SetTransform(moving_ ? b2Vec2(moveTarget_.x, moveTarget_.y) : body_->GetPosition(),
                          turning_ ? turnTarget_ : body_->GetAngle());
      if (moving_) body_->SetLinearVelocity(b2Vec2(0, 0));
      if (turning_) body_->SetAngularVelocity(0);
      moving_ = turning_ = false;
    }
    body_->SetType(b2Type(w.bodyType));
    // SetType drops the body's contacts, and Box2D would look for them again
    // only at the end of the next step, reporting them in the one after: a
    // ball switched kinematic and back between two steps (a tap) would be
    // seen leaving every trigger it sits in for a step. Setting the pose it
    // already has makes the next step look for them before it collides, so
    // a pair that never came apart is touching again when that step ends.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    // Box2D keeps the speed of a body that turns kinematic; it should only
    // move when told to.
    if (w.bodyType == BodyType2D::Kinematic) {
      body_->SetLinearVelocity(b2Vec2(0, 0));
      body_->SetAngularVelocity(0);
    }
    body_->SetAwake(true);
  }
  body_->SetGravityScale(w.gravityScale);
  body_->SetLinearDamping(w.linearDrag);
  body_->SetAngularDamping(w.angularDrag);
  body_->SetBullet(w.continuous);
  if (w.fixedRotation != old.fixedRotation) body_->SetFixedRotation(w.fixedRotation);
  applyMass();
}

// The mass comes from the field; the shapes only say where its centre is and
// how it spreads, so the inertia is the shapes' scaled to that mass.
void Rigidbody2D::applyMass() {
  if (!body_) return;
  physics_->settle();
  if (body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  float m = std::max(mass, 1e-4f);
  float c2 = b2Dot(md.center, md.center);
  float aboutCentre = md.I - md.mass * c2;
  md.I = (md.mass > 0.f ? aboutCentre * (m / md.mass) : 0.f) + m * c2;
  md.mass = m;
  body_->SetMassData(&md);
}

void Rigidbody2D::setBodyType(BodyType2D t) {
  bodyType = t;
  applyFields();
}

void Rigidbody2D::setMass(float m) {
  mass = m;
  applyFields();
}

void Rigidbody2D::setGravityScale(float g) {
  gravityScale = g;
  applyFields();
}

Vec2 Rigidbody2D::velocity() const {
  if (body_) return ps2(body_->GetLinearVelocity());
  return velocitySet_ ? velocity_ : initialVelocity;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (b2Body* b = current()) return b->SetLinearVelocity(b2(v));
  if (!velocitySet_) angularVelocity_ = 0;
  velocity_ = v;
  velocitySet_ = true;
}

float Rigidbody2D::angularVelocity() const {
  return (body_ ? body_->GetAngularVelocity() : velocitySet_ ? angularVelocity_ : 0.f) * kRadToDeg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = current()) return b->SetAngularVelocity(degreesPerSecond * kDegToRad);
  if (!velocitySet_) velocity_ = initialVelocity;
  angularVelocity_ = degreesPerSecond * kDegToRad;
  velocitySet_ = true;
}

Vec2 Rigidbody2D::position() const {
  return body_ ? ps2(body_->GetPosition()) : gameObject().transform().position().xy();
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : gameObject().transform().angle(); }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  b2Body* b = current();
  if (!b) return;
  if (mode == ForceMode2D::Force)
    b->ApplyForceToCenter(b2(force), true);
  else
    b->ApplyLinearImpulseToCenter(b2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  b2Body* b = current();
  if (!b) return;
  if (mode == ForceMode2D::Force)
    b->ApplyForce(b2(force), b2(worldPoint), true);
  else
    b->ApplyLinearImpulse(b2(force), b2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = current();
  if (!b) return;
  if (mode == ForceMode2D::Force)
    b->ApplyTorque(torque, true);
  else
    b->ApplyAngularImpulse(torque, true);
}

namespace {
// A body placed by code: its object goes there at once too, so neither waits
// for the other.
void place(Rigidbody2D& rb, b2Body* b, Vec2 p, float radians) {
  Transform& t = rb.gameObject().transform();
  if (b) {
    b->SetTransform(b2(p), radians);
    b->SetAwake(true);
  }
  t.setPosition({p.x, p.y, t.position().z});
  t.setRotation(Quat::aroundZ(radians * kRadToDeg));
}
}  // namespace

void Rigidbody2D::MovePosition(Vec2 p) {
  b2Body* b = current();
  float dt = gameObject().runtime().time().fixedDeltaTime;
  if (b && b->GetType() == b2_kinematicBody && dt > 0) {
    b->SetLinearVelocity(b2((p - ps2(b->GetPosition())) * (1.f / dt)));
    moving_ = true;
    moveTarget_ = p;
    return;
  }
  place(*this, b, p, b ? b->GetAngle() : gameObject().transform().angle() * kDegToRad);
  if (b) syncedPose_ = gameObject().transform().poseVersion();
}

void Rigidbody2D::MoveRotation(float degrees) {
  b2Body* b = current();
  float dt = gameObject().runtime().time().fixedDeltaTime;
  float target = degrees * kDegToRad;
  if (b && b->GetType() == b2_kinematicBody && dt > 0) {
    b->SetAngularVelocity((target - b->GetAngle()) / dt);
    turning_ = true;
    turnTarget_ = target;
    return;
  }
  place(*this, b, b ? ps2(b->GetPosition()) : gameObject().transform().position().xy(), target);
  if (b) syncedPose_ = gameObject().transform().poseVersion();
}

bool Rigidbody2D::IsSleeping() const {
  if (!body_) return false;
  physics_->settle();  // what an unload took out may have woken it
  return !body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (!body_) return;
  physics_->settle();
  body_->SetAwake(true);
}

}  // namespace ps
