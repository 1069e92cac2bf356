/*
 * Ties scene components to Box2D: a body, collider or joint component creates its Box2D object
 * when it goes live and destroys it when it stops being live or is destructed. A collider hangs
 * its fixtures on the nearest live body at or above its object, or on a static body of its own,
 * and bodies take colliders over and give them back as they come and go. Fields are plain data
 * that code may write directly, so records such as applied_, built_ and pushed_ keep what Box2D
 * was last given, and a difference triggers an update. Each Box2D object carries its component's
 * tag, through which the listeners find their way back. Public angles are in degrees, while Box2D
 * and the stored state use radians.
 */
#include "platform/physics2d_components.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <bit>
#include <cstdint>

#include "platform/component_registry.h"
#include "platform/engine_components.h"
#include "platform/field_codecs.h"
#include "platform/physics2d.h"
#include "platform/runtime.h"

namespace ps {
namespace {

b2Vec2 b2(Vec2 v) { return {v.x, v.y}; }
Vec2 ps2(const b2Vec2& v) { return {v.x, v.y}; }

// Counter-clockwise, so (1, 0) turned by pi/2 gives (0, 1). Called with a negated angle it takes a
// world offset into the axes of a turned frame, which is how placementFor and Joint2D::rebuild get
// local points.
Vec2 rotated(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Into (-pi, pi], so that poses either side of the half turn compare equal.
float wrapped(float radians) {
  // For example 3.5 becomes 3.5 - 6.283 = -2.783, and exactly -pi moves to +pi, so the half turn
  // has a single value.
  constexpr float kPi = 3.14159265358979f;
  while (radians > kPi) radians -= 2 * kPi;
  while (radians <= -kPi) radians += 2 * kPi;
  return radians;
}

b2BodyType b2Type(BodyType2D t) {
  switch (t) {
    case BodyType2D::Kinematic:
      return b2_kinematicBody;
    case BodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

Physics2D& physicsOf(const Component& c) { return c.gameObject().runtime().physics2d(); }

// Shapes thinner than this are left out: Box2D cannot give them mass.
constexpr float kThinnest = 0.5f * b2_linearSlop;

}  // namespace

// --- Rigidbody2D -----------------------------------------------------------------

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

// body_ doubles as the mark of being live. It has to be set before the colliders are adopted,
// because findBody passes over any Rigidbody2D whose body_ is null.
void Rigidbody2D::onLive() {
  if (body_) return;
  Physics2D& ph = physicsOf(*this);
  const Transform& t = gameObject().transform();
  b2BodyDef def;
  def.type = b2Type(bodyType);
  def.position = b2(t.position().xy());
  def.angle = t.angle() * kDegToRad;
  if (bodyType != BodyType2D::Static) {
    // velocitySet_ means that code set a velocity or that destroyBody saved one, so a body
    // switched off and on again goes on at its old speed instead of starting over with
    // initialVelocity.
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
  // The definition above already holds these values. Recording them keeps the next applyFields
  // from applying them all again.
  applied_ = wanted();
  syncedPose_ = t.poseVersion();
  ph.addBody(*this);

  // Colliders here and below that hung elsewhere until now (their own static
  // body, or a body further up) move over to this one.
  auto adopt = [this](auto& self, GameObject& o) -> void {
    // A collider moves only if it is live (physics_ is set), has no nearer live body (findBody
    // gives this one) and does not hang here already. Its attach first detaches it, which also
    // removes the static body it may have had.
    for (const auto& c : o.components())
      if (auto* col = componentAs<Collider2D>(c.get());
          col && col->physics_ && col->findBody() == this && col->attachedTo_.get() != this)
        col->attach();
    for (GameObject* child : o.children()) self(self, *child);
  };
  adopt(adopt, gameObject());
  // attach does this for each adopted collider, but a body that adopted none still needs its mass
  // from the field.
  applyMass();
  // A joint cannot be made while one of its bodies is missing; those that waited for this one can
  // be tried now.
  ph.rebuildWaitingJoints();
}

void Rigidbody2D::onNotLive() { destroyBody(true); }

Rigidbody2D::~Rigidbody2D() { destroyBody(false); }

// Shared by onNotLive, which lets colliders that stay live find a new place, and the destructor,
// which does not. The velocities are saved first, as they are lost with the Box2D body and the
// next onLive starts from them.
void Rigidbody2D::destroyBody(bool reattachColliders) {
  if (!body_) return;
  Physics2D& ph = *physics_;
  velocity_ = ps2(body_->GetLinearVelocity());
  angularVelocity_ = body_->GetAngularVelocity();
  velocitySet_ = true;
  moving_ = turning_ = false;
  ph.removeBody(*this);
  std::vector<Collider2D*> mine;
  // Gathered before anything is detached: detach clears attachedTo_, so afterwards this list is
  // the only record of which colliders to attach again.
  for (Collider2D* c : ph.colliders())
    if (c->attachedTo_.get() == this) mine.push_back(c);
  for (Collider2D* c : mine) c->detach();
  // Takes the joints on this body with it; the destruction listener clears
  // their pointers.
  ph.world().DestroyBody(body_);
  // Must be null before the colliders attach again, or findBody would return this body once more.
  // Now they land on a body further up or make a static one of their own.
  body_ = nullptr;
  physics_ = nullptr;
  if (!reattachColliders) return;
  // Colliders that stay live fall back to another body or to their own.
  for (Collider2D* c : mine)
    if (c->physics_ && c->gameObject().activeInHierarchy()) c->attach();
}

// The way to the Box2D body for calls that set a velocity, push or move. Applying the fields first
// makes a direct write count at once: after bodyType changes from Static to Dynamic, a setVelocity
// in the same frame reaches a dynamic body, whereas Box2D ignores a velocity given to a static
// one. Null while the body is not live.
b2Body* Rigidbody2D::current() {
  applyFields();
  return body_;
}

void Rigidbody2D::applyFields() {
  if (!body_) return;
  Applied w = wanted();
  if (w == applied_) return;
  Applied old = applied_;
  applied_ = w;
  if (w.bodyType != old.bodyType) {
    // A move still waiting for its step (a dragged ball let go in a frame
    // without one) is done now: the speed that was to carry the body there
    // must not outlive the kinematic body, nor the step stop a launched one.
    if (moving_ || turning_) {
      // Only the part that was pending jumps to its target; the other keeps the body's present
      // position or angle.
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
  // Has to come last: SetType and SetFixedRotation make Box2D recompute the mass from the shapes'
  // densities, which would replace the mass field.
  applyMass();
}

// The mass comes from the field; the shapes only say where its centre is and
// how it spreads, so the inertia is the shapes' scaled to that mass.
void Rigidbody2D::applyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  // Box2D would turn a mass of zero or less into 1 kg; the floor keeps such a body very light
  // instead.
  float m = std::max(mass, 1e-4f);
  float c2 = b2Dot(md.center, md.center);
  float aboutCentre = md.I - md.mass * c2;
  // Without shapes that have mass there is no spread to scale and the division is skipped. The
  // body then has no inertia, and torque does not turn it.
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

// Without a Box2D body this is the velocity that the body would start with, chosen by the same
// rule as in onLive.
Vec2 Rigidbody2D::velocity() const {
  if (body_) return ps2(body_->GetLinearVelocity());
  return velocitySet_ ? velocity_ : initialVelocity;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (b2Body* b = current()) return b->SetLinearVelocity(b2(v));
  // One flag covers both velocities, so the first one set also has to fill in the other: no spin
  // here, initialVelocity in setAngularVelocity. With initialVelocity (2, 0), a spin of 90 set
  // before going live starts the body at (2, 0) and 1.571 radians per second.
  if (!velocitySet_) angularVelocity_ = 0;
  velocity_ = v;
  velocitySet_ = true;
}

float Rigidbody2D::angularVelocity() const {
  // angularVelocity_ is kept in radians like Box2D's own value, so one conversion serves both
  // cases.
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

// Without a body the push is dropped, not kept for later as a velocity is. A force is summed up
// and acts over the next step, an impulse changes the velocity at once: (10, 0) on a body of 2 kg
// adds 5 m/s as an impulse, but about 0.1 m/s as a force over a step of 0.02 s. Box2D applies both
// to dynamic bodies only and wakes them.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  b2Body* b = current();
  if (!b) return;
  if (mode == ForceMode2D::Force)
    b->ApplyForceToCenter(b2(force), true);
  else
    b->ApplyLinearImpulseToCenter(b2(force), true);
}

// Off the centre of mass the push turns the body as well, so worldPoint has to be in world space,
// not relative to the body.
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
  // The object keeps its depth. The rotation on the next line replaces the whole of the old one,
  // so a tilt about x or y does not survive.
  t.setPosition({p.x, p.y, t.position().z});
  t.setRotation(Quat::aroundZ(radians * kRadToDeg));
}
}  // namespace

// A kinematic body travels to p during the next step instead of jumping, so it meets what lies on
// its way. The velocity covers the distance in one fixed step: 1 m with a step of 0.02 s gives 50
// m/s. Other bodies, and a step length of zero, which could not be divided by, are placed at once.
void Rigidbody2D::MovePosition(Vec2 p) {
  b2Body* b = current();
  float dt = gameObject().runtime().time().fixedDeltaTime;
  if (b && b->GetType() == b2_kinematicBody && dt > 0) {
    b->SetLinearVelocity(b2((p - ps2(b->GetPosition())) * (1.f / dt)));
    // Marks that the velocity serves only this move. If the body type changes before the step,
    // applyFields uses the flag and the target to finish the move and clear the speed.
    moving_ = true;
    moveTarget_ = p;
    return;
  }
  place(*this, b, p, b ? b->GetAngle() : gameObject().transform().angle() * kDegToRad);
  // place has just written the same pose to body and object; noting the new version records that
  // the two agree.
  if (b) syncedPose_ = gameObject().transform().poseVersion();
}

// Works as MovePosition does, for the angle. Each has its own flag and target, so a move and a
// turn can both wait for the same step.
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

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

// --- Collider2D ------------------------------------------------------------------

namespace {
// Numbers colliders from 1 in the order they are constructed, whether or not they ever go live.
uint64_t nextColliderSerial() {
  static uint64_t n = 0;
  return ++n;
}
}  // namespace

Collider2D::Collider2D() : serial_(nextColliderSerial()) {}

void Collider2D::describe(Fields<Collider2D>& f) {
  f.field("isTrigger", &Collider2D::isTrigger, "Reports overlaps (OnTriggerEnter2D/Exit2D) instead of colliding.");
  f.field("offset", &Collider2D::offset, "Centre of the shape in the object's local space.");
  f.field("density", &Collider2D::density, "Weights where the body's centre of mass lies among its colliders.");
  f.field("friction", &Collider2D::friction, "Surface friction; two surfaces combine as the root of the product.");
  f.field("bounciness", &Collider2D::bounciness, "0 stops dead, 1 bounces back at full speed; the bouncier side wins.");
  f.field("usedByEffector", &Collider2D::usedByEffector,
          "The area in which this object's effector acts (as a trigger).");
}

// Scales first, then turns, then moves. With scale (2, 1), a quarter turn and origin (5, 0), the
// local point (1, 0) becomes (2, 0), then (0, 2), then (5, 2). Points that are scaled already go
// straight to applyScaled.
Vec2 Collider2D::Placement::apply(Vec2 local) const { return applyScaled({local.x * scale.x, local.y * scale.y}); }

Vec2 Collider2D::Placement::applyScaled(Vec2 scaled) const { return origin + rotated(scaled, angle); }

// Lets rounding differences pass as equal. The angle difference is wrapped because 3.141592 and
// -3.141592 are almost the same direction though they differ by 6.283184. Distances are compared
// squared, hence e * e.
bool Collider2D::Placement::near(const Placement& o) const {
  constexpr float e = 1e-5f;
  return (origin - o.origin).sqrMagnitude() < e * e && std::abs(wrapped(angle - o.angle)) < e &&
         std::abs(scale.x - o.scale.x) < e && std::abs(scale.y - o.scale.y) < e;
}

// The values the shapes depend on, gathered so that they can be compared with built_, the set the
// present fixtures were made from. The size members are pointers and are read at the time of the
// call; the flags become 1 or 0.
Collider2D::Signature Collider2D::signature() const {
  return {isTrigger ? 1.f : 0.f, offset.x, offset.y, density, friction, bounciness, *sizeA_, *sizeB_, *sizeFlag_ ? 1.f : 0.f};
}

// Starts at the collider's own object, so the nearest body wins. A Rigidbody2D that is not live is
// skipped and the search goes on upwards; null means that the collider needs a static body of its
// own.
Rigidbody2D* Collider2D::findBody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* rb = componentAs<Rigidbody2D>(c.get()); rb && rb->body_) return rb;
  return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (Rigidbody2D* rb = attachedTo_.get()) return rb;
  // A live collider without attachedTo_ sits on its own static body, so it has no Rigidbody2D. One
  // that is not live is asked where it would hang.
  return physics_ ? nullptr : findBody();
}

// Where the collider's object sits in the frame of the body it hangs on.
Collider2D::Placement Collider2D::placementFor(const Rigidbody2D* rb) const {
  const Transform& t = gameObject().transform();
  Vec3 s = t.lossyScale();
  Placement p;
  p.scale = {s.x, s.y};
  // The body, whether a Rigidbody2D on this object or the collider's own static one, has the
  // object's pose, so origin and angle stay zero. Only the scale remains, as Box2D bodies have
  // none.
  if (!rb || &rb->gameObject() == &gameObject()) return p;
  const Transform& bt = rb->gameObject().transform();
  float bodyAngle = bt.angle() * kDegToRad;
  // Example: with the body at (1, 0) turned by 90 degrees and the collider's object at (1, 2), the
  // offset (0, 2) turned back by 90 degrees gives (2, 0) in the body's frame.
  p.origin = rotated(t.position().xy() - bt.position().xy(), -bodyAngle);
  p.angle = wrapped(t.angle() * kDegToRad - bodyAngle);
  return p;
}

// Always builds anew: whatever was there is detached first, so it can be called for a first
// attach, a change of body or changed fields. physics_ must be set.
void Collider2D::attach() {
  detach();
  const Transform& t = gameObject().transform();
  Rigidbody2D* rb = findBody();
  b2Body* body;
  if (rb) {
    body = rb->body_;
    attachedTo_ = rb;
    // On a Rigidbody2D this is the difference between the two objects' pose versions, on an own
    // static body it is the object's version alone. A comparison with syncedPose_ has to use the
    // form that matches attachedTo_.
    syncedPose_ = t.poseVersion() - rb->gameObject().transform().poseVersion();
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = b2(t.position().xy());
    def.angle = t.angle() * kDegToRad;
    def.userData.pointer = Physics2D::tag(*this);
    ownBody_ = physics_->world().CreateBody(&def);
    body = ownBody_;
    syncedPose_ = t.poseVersion();
  }
  // Recorded even if makeShapes then adds nothing, as for a shape that is too thin, so these
  // describe the last attempt and not only a successful one.
  placed_ = placementFor(rb);
  built_ = signature();
  makeShapes(*body, placed_);
  // Adding a fixture with density makes Box2D recompute the body's mass from its shapes; this puts
  // the mass field back and takes in the new centre.
  if (rb) rb->applyMass();
}

void Collider2D::detach() {
  if (!fixtures_.empty()) {
    b2Body* b = fixtures_.front()->GetBody();
    // Box2D calls SayGoodbye only for fixtures that go along with their body, not for those
    // destroyed directly, so fixtures_ does not change under this loop. removingFixture comes
    // first, while the pointer is still valid.
    for (b2Fixture* f : fixtures_) {
      physics_->removingFixture(*f);
      b->DestroyFixture(f);
    }
    fixtures_.clear();
  }
  if (ownBody_) {
    physics_->world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
  Rigidbody2D* rb = attachedTo_.get();
  // Cleared only after the fixtures are gone: destroying one that touches something ends its
  // contact, and the exit recorded then reads attachedTo_ to name the body.
  attachedTo_ = nullptr;
  if (rb && rb->body_) rb->applyMass();
}

// Shapes have to be added through here, so that fixtures_ lists them for detach and the tag leads
// the contact listener to this collider. Box2D copies the shape, so callers can pass a local one.
// A negative density counts as 0.
b2Fixture* Collider2D::addFixture(b2Body& body, const b2Shape& shape) {
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = std::max(density, 0.f);
  fd.friction = friction;
  fd.restitution = bounciness;
  fd.isSensor = isTrigger;
  fd.userData.pointer = Physics2D::tag(*this);
  b2Fixture* f = body.CreateFixture(&fd);
  fixtures_.push_back(f);
  physics_->addedFixture();
  return f;
}

void Collider2D::onLive() {
  if (physics_) return;
  // A set physics_ marks the collider as live, and attach needs it to reach the world.
  physics_ = &physicsOf(*this);
  physics_->addCollider(*this);
  attach();
}

void Collider2D::onNotLive() {
  if (!physics_) return;
  // Needs physics_ to remove fixtures and the own body, so it runs before the pointer is cleared.
  detach();
  physics_->removeCollider(*this);
  physics_ = nullptr;
}

// The derived collider is already destroyed here. Detaching is enough, as it never calls
// makeShapes.
Collider2D::~Collider2D() { onNotLive(); }

void Collider2D::refresh() {
  if (physics_) attach();
}

// Tests the fixtures as they were last built, so a collider that is not live contains no point.
bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(b2(worldPoint))) return true;
  return false;
}

void CircleCollider2D::describe(Fields<CircleCollider2D>& f) {
  f.doc("A circle; the larger of the object's x and y scale scales it.");
  f.inherit<Collider2D>();
  f.field("radius", &CircleCollider2D::radius, "Radius before scaling.");
}

void CircleCollider2D::makeShapes(b2Body& body, const Placement& at) {
  // A Box2D circle cannot become an ellipse, so one factor has to serve: radius 0.5 under scale
  // (2, -3) gives 1.5. The offset still follows each axis by itself. The test below also turns
  // away a radius that is not a number.
  float r = radius * std::max(std::abs(at.scale.x), std::abs(at.scale.y));
  if (!(r > 0.f)) return;
  b2CircleShape c;
  c.m_p = b2(at.apply(offset));
  c.m_radius = r;
  addFixture(body, c);
}

void BoxCollider2D::describe(Fields<BoxCollider2D>& f) {
  f.doc("A rectangle centred on the object (moved by offset), turned and scaled with it.");
  f.inherit<Collider2D>();
  f.field("size", &BoxCollider2D::size, "Width and height before scaling.");
}

void BoxCollider2D::makeShapes(b2Body& body, const Placement& at) {
  // Half extents, made positive because a negative scale only mirrors: size (2, 1) under scale
  // (-3, 1) gives 3 and 0.5. The sign still counts for the offset, which apply mirrors.
  float hx = 0.5f * std::abs(size.x * at.scale.x), hy = 0.5f * std::abs(size.y * at.scale.y);
  if (!(hx >= kThinnest && hy >= kThinnest)) return;
  b2PolygonShape box;
  box.SetAsBox(hx, hy, b2(at.apply(offset)), at.angle);
  addFixture(body, box);
}

void CapsuleCollider2D::describe(Fields<CapsuleCollider2D>& f) {
  f.doc(
      "A stadium: round at both ends of its long axis, vertical unless horizontal. When the long side is "
      "no longer than the short one it is a circle.");
  f.inherit<Collider2D>();
  f.field("size", &CapsuleCollider2D::size, "Width and height of the whole outline before scaling.");
  f.field("horizontal", &CapsuleCollider2D::horizontal, "Round ends left and right instead of top and bottom.");
}

void CapsuleCollider2D::makeShapes(b2Body& body, const Placement& at) {
  // Built in scaled space so that the ends stay round under uneven scale.
  Vec2 scaled{std::abs(size.x * at.scale.x), std::abs(size.y * at.scale.y)};
  // Example: upright, size (1, 3), scale (2, 1): scaled is (2, 3), so r = 1 and half = 0.5. The
  // box is 2 wide and 1 high, and circles of radius 1 at 0.5 above and below the centre bring the
  // height to 3. These are several fixtures of one collider, which Pair::touching counts as one
  // contact.
  float across = horizontal ? scaled.y : scaled.x;
  float along = horizontal ? scaled.x : scaled.y;
  float r = 0.5f * across;
  if (!(r > 0.f)) return;
  float half = 0.5f * std::max(along - across, 0.f);
  Vec2 axis = horizontal ? Vec2{1, 0} : Vec2{0, 1};
  Vec2 centre{offset.x * at.scale.x, offset.y * at.scale.y};
  if (half >= kThinnest) {
    b2PolygonShape box;
    box.SetAsBox(horizontal ? half : r, horizontal ? r : half, b2(at.applyScaled(centre)), at.angle);
    addFixture(body, box);
  } else {
    // The straight part is too thin for a box. With half at exactly 0 both circles would coincide,
    // so the loop below stops after the first.
    half = 0;
  }
  for (float side : {1.f, -1.f}) {
    b2CircleShape c;
    c.m_p = b2(at.applyScaled(centre + axis * (side * half)));
    c.m_radius = r;
    addFixture(body, c);
    if (half == 0) break;
  }
}

// --- joints ----------------------------------------------------------------------

void Joint2D::describe(Fields<Joint2D>& f) {
  f.field("connectedBody", &Joint2D::connectedBody, "The other body; none ties this one to a point in the world.");
  f.field("anchor", &Joint2D::anchor, "Where the joint holds this object, in its local space.");
  f.field("connectedAnchor", &Joint2D::connectedAnchor,
          "Where it holds the other side: in the connected object's local space, or a world point without one.");
  f.field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor,
          "Puts connectedAnchor where anchor is when the joint is made.");
  f.field("enableCollision", &Joint2D::enableCollision, "The two bodies still collide with each other.");
}

void Joint2D::onLive() {
  if (physics_) return;
  physics_ = &physicsOf(*this);
  physics_->addJoint(*this);
  // May leave joint_ null when a body is missing; being live does not mean that the joint exists
  // in the world.
  rebuild();
}

void Joint2D::onNotLive() {
  if (!physics_) return;
  destroyJoint();
  physics_->removeJoint(*this);
  physics_ = nullptr;
}

Joint2D::~Joint2D() { onNotLive(); }

// Box2D does not call SayGoodbye for a joint destroyed directly, so the pointer has to be cleared
// here.
void Joint2D::destroyJoint() {
  if (!joint_) return;
  physics_->world().DestroyJoint(joint_);
  joint_ = nullptr;
}

// Anchors come from the transforms, not the bodies: a body may not yet have
// followed its object, and will before the next step.
void Joint2D::rebuild() {
  destroyJoint();
  if (!physics_) return;
  // Noted before the early returns, so it tells which connectedBody the last attempt used even if
  // no joint came of it.
  builtWith_ = connectedBody.id();
  Rigidbody2D* self = gameObject().GetComponent<Rigidbody2D>();
  if (!self || !self->body()) return;
  Anchors a{};
  a.self = self->body();
  const Transform& st = gameObject().transform();
  Vec2 selfPos = st.position().xy();
  float selfAngle = st.angle() * kDegToRad;
  Vec2 worldAnchor = st.transformPoint({anchor.x, anchor.y, 0}).xy();

  const Transform* ot = nullptr;
  // An id of generation 0 is an empty reference and ties the joint to the ground. A reference to a
  // body that is gone or not live is a different case: no joint is made, rather than one to the
  // world.
  if (builtWith_.generation == 0) {
    a.connected = &physics_->groundBody();
  } else {
    Rigidbody2D* other = connectedBody.get();
    // Box2D does not allow a joint between a body and itself.
    if (!other || !other->body() || other == self) return;
    a.connected = other->body();
    ot = &other->gameObject().transform();
  }
  // The ground body lies at the origin, unturned, so for it world points and local points are the
  // same.
  Vec2 otherPos = ot ? ot->position().xy() : Vec2{};
  float otherAngle = ot ? ot->angle() * kDegToRad : 0.f;
  Vec2 worldConnected;
  if (autoConfigureConnectedAnchor) {
    worldConnected = worldAnchor;
    // Writes the result into the public field, in the connected object's scaled local space or as
    // a world point.
    connectedAnchor =
        ot ? ot->inverseTransformPoint({worldAnchor.x, worldAnchor.y, ot->position().z}).xy() : worldAnchor;
  } else {
    worldConnected = ot ? ot->transformPoint({connectedAnchor.x, connectedAnchor.y, 0}).xy() : connectedAnchor;
  }
  // Turned back but not unscaled, since Box2D bodies have no scale. With the object at (2, 0), a
  // quarter turn, scale 2 and anchor (1, 0), the world anchor is (2, 2) and the body's local
  // anchor (2, 0).
  a.localSelf = rotated(worldAnchor - selfPos, -selfAngle);
  a.localConnected = rotated(worldConnected - otherPos, -otherAngle);
  a.referenceAngle = selfAngle - otherAngle;
  a.length = Vec2::distance(worldAnchor, worldConnected);
  joint_ = make(a);
  // SayGoodbye finds the component through this tag when Box2D destroys the joint together with a
  // body.
  if (joint_) joint_->GetUserData().pointer = Physics2D::tag(*this);
}

namespace {
template <class Def, class Anchors>
Def jointDef(const Anchors& a, bool collide) {
  Def d;
  // The order matters: Box2D measures a joint's angle as B relative to A, so hinge angles are this
  // body's turn against the connected one, in line with referenceAngle in rebuild.
  d.bodyA = a.connected;
  d.bodyB = a.self;
  d.localAnchorA = b2(a.localConnected);
  d.localAnchorB = b2(a.localSelf);
  d.collideConnected = collide;
  return d;
}
}  // namespace

void SpringJoint2D::describe(Fields<SpringJoint2D>& f) {
  f.doc("Pulls the anchors towards `distance` apart like a spring.");
  f.inherit<Joint2D>();
  f.field("distance", &SpringJoint2D::distance, "Length at rest.");
  f.field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance,
          "Takes the distance the anchors have when the joint is made.");
  f.field("dampingRatio", &SpringJoint2D::dampingRatio, "0 swings on for ever, 1 settles without swinging.");
  f.field("frequency", &SpringJoint2D::frequency, "Swings per second; 0 holds the distance rigidly.");
}

namespace {
// Box2D's distance and weld joints take new settings without waking their
// bodies; a body asleep would not notice them.
void wakeBoth(b2Joint& j) {
  j.GetBodyA()->SetAwake(true);
  j.GetBodyB()->SetAwake(true);
}

// Box2D's distance joint is a rigid rod when its least and greatest lengths
// are equal: the spring only acts when they leave it room.
void springLimits(b2DistanceJoint& j, float distance, float frequency, float dampingRatio) {
  j.SetLength(distance);
  if (frequency > 0.f) {
    j.SetMinLength(0.f);
    j.SetMaxLength(FLT_MAX);
    float k, c;
    // Turns swings per second into a stiffness for the two masses. For 1 kg hung on a static body
    // at 2 Hz, k is (2 * pi * 2) squared, about 158; a damping ratio of 0.5 gives c of about 12.6.
    b2LinearStiffness(k, c, frequency, dampingRatio, j.GetBodyA(), j.GetBodyB());
    j.SetStiffness(k);
    j.SetDamping(c);
  } else {
    j.SetMinLength(distance);
    j.SetMaxLength(distance);
    j.SetStiffness(0.f);
    j.SetDamping(0.f);
  }
}
}  // namespace

b2Joint* SpringJoint2D::make(const Anchors& a) {
  // Overwrites the field, so the measured length is also what update compares later.
  if (autoConfigureDistance) distance = a.length;
  auto d = jointDef<b2DistanceJointDef>(a, enableCollision);
  d.length = distance;
  d.minLength = d.maxLength = distance;
  b2Joint* j = a.self->GetWorld()->CreateJoint(&d);
  springLimits(*static_cast<b2DistanceJoint*>(j), distance, frequency, dampingRatio);
  pushed_ = wanted(*j);
  return j;
}

SpringJoint2D::Pushed SpringJoint2D::wanted(b2Joint& j) const {
  // The masses belong to the record because the stiffness is worked out from them: a body that
  // gets heavier needs a new one to keep the same frequency.
  return {distance, frequency, dampingRatio, j.GetBodyA()->GetMass(), j.GetBodyB()->GetMass()};
}

// Call only while the joint exists, since joint() is dereferenced without a check.
void SpringJoint2D::update() {
  Pushed now = wanted(*joint());
  if (now == pushed_) return;
  pushed_ = now;
  springLimits(*static_cast<b2DistanceJoint*>(joint()), distance, frequency, dampingRatio);
  wakeBoth(*joint());
}

void HingeJoint2D::describe(Fields<HingeJoint2D>& f) {
  f.doc(
      "Lets the body turn about the anchor only. Angles are the body's turn relative to the connected one, "
      "counter-clockwise, in degrees.");
  f.inherit<Joint2D>();
  f.field("useLimits", &HingeJoint2D::useLimits, "Keep the angle between lowerAngle and upperAngle.");
  f.field("lowerAngle", &HingeJoint2D::lowerAngle, "Degrees.");
  f.field("upperAngle", &HingeJoint2D::upperAngle, "Degrees.");
  f.field("useMotor", &HingeJoint2D::useMotor, "Drive the hinge at motorSpeed.");
  f.field("motorSpeed", &HingeJoint2D::motorSpeed, "Degrees per second, counter-clockwise.");
  f.field("maxMotorTorque", &HingeJoint2D::maxMotorTorque, "The most torque the motor gives, newton metres.");
}

b2Joint* HingeJoint2D::make(const Anchors& a) {
  auto d = jointDef<b2RevoluteJointDef>(a, enableCollision);
  d.referenceAngle = a.referenceAngle;
  d.enableLimit = useLimits;
  // Box2D needs the lower limit not to exceed the upper one, so limits given the wrong way round
  // are swapped: 30 and -30 act as -30 to 30. update does the same.
  d.lowerAngle = std::min(lowerAngle, upperAngle) * kDegToRad;
  d.upperAngle = std::max(lowerAngle, upperAngle) * kDegToRad;
  d.enableMotor = useMotor;
  d.motorSpeed = motorSpeed * kDegToRad;
  d.maxMotorTorque = maxMotorTorque;
  pushed_ = wanted();
  return a.self->GetWorld()->CreateJoint(&d);
}

// No wakeBoth here: the revolute joint's own setters wake the bodies when a value changes.
void HingeJoint2D::update() {
  if (wanted() == pushed_) return;
  pushed_ = wanted();
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  j->EnableLimit(useLimits);
  j->SetLimits(std::min(lowerAngle, upperAngle) * kDegToRad, std::max(lowerAngle, upperAngle) * kDegToRad);
  j->EnableMotor(useMotor);
  j->SetMotorSpeed(motorSpeed * kDegToRad);
  j->SetMaxMotorTorque(maxMotorTorque);
}

void FixedJoint2D::describe(Fields<FixedJoint2D>& f) {
  f.doc("Holds the body where it is relative to the connected one (or the world).");
  f.inherit<Joint2D>();
  f.field("dampingRatio", &FixedJoint2D::dampingRatio, "Damping of the give, when frequency is above 0.");
  f.field("frequency", &FixedJoint2D::frequency, "Swings per second of the give; 0 is rigid.");
}

namespace {
// The give is in the angle only; the anchors stay together. A stiffness of 0 makes Box2D hold the
// angle rigidly too.
void weldGive(b2WeldJoint& j, float frequency, float dampingRatio) {
  float k = 0, c = 0;
  if (frequency > 0.f) b2AngularStiffness(k, c, frequency, dampingRatio, j.GetBodyA(), j.GetBodyB());
  j.SetStiffness(k);
  j.SetDamping(c);
}
}  // namespace

b2Joint* FixedJoint2D::make(const Anchors& a) {
  auto d = jointDef<b2WeldJointDef>(a, enableCollision);
  // The present angle between the bodies becomes the one the weld holds, so making the joint does
  // not turn anything.
  d.referenceAngle = a.referenceAngle;
  b2Joint* j = a.self->GetWorld()->CreateJoint(&d);
  weldGive(*static_cast<b2WeldJoint*>(j), frequency, dampingRatio);
  pushed_ = wanted(*j);
  return j;
}

FixedJoint2D::Pushed FixedJoint2D::wanted(b2Joint& j) const {
  // Inertias stand here where the spring has masses, because an angular stiffness is worked out
  // from them. They also change when colliders come or go.
  return {frequency, dampingRatio, j.GetBodyA()->GetInertia(), j.GetBodyB()->GetInertia()};
}

void FixedJoint2D::update() {
  Pushed now = wanted(*joint());
  if (now == pushed_) return;
  pushed_ = now;
  weldGive(*static_cast<b2WeldJoint*>(joint()), frequency, dampingRatio);
  wakeBoth(*joint());
}

// --- effectors -------------------------------------------------------------------

void AreaEffector2D::describe(Fields<AreaEffector2D>& f) {
  f.doc("Pushes dynamic bodies inside this object's trigger collider marked usedByEffector.");
  f.field("forceAngle", &AreaEffector2D::forceAngle, "Direction of the push in degrees, turned with the object.");
  f.field("useGlobalAngle", &AreaEffector2D::useGlobalAngle, "forceAngle is in the world, not turned with the object.");
  f.field("forceMagnitude", &AreaEffector2D::forceMagnitude, "Newtons.");
  f.field("drag", &AreaEffector2D::drag, "Fraction of a body's speed taken per second while inside.");
}

void PointEffector2D::describe(Fields<PointEffector2D>& f) {
  f.doc(
      "Pushes dynamic bodies inside this object's trigger collider marked usedByEffector away from the "
      "object's position, or pulls them towards it when forceMagnitude is negative.");
  f.field("forceMagnitude", &PointEffector2D::forceMagnitude, "Newtons (at distance 1 for the falloffs).");
  f.field("falloff", &PointEffector2D::falloff, "Constant, InverseLinear or InverseSquared in the scaled distance.");
  f.field("distanceScale", &PointEffector2D::distanceScale, "Multiplies the distance before the falloff.");
  f.field("drag", &PointEffector2D::drag, "Fraction of a body's speed taken per second while inside.");
}

// Only the concrete types are registered; the fields of Collider2D and Joint2D reach them through
// inherit in their describe functions.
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
