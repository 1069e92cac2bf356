/*
 * Turns colliders into Box2D fixtures and keeps them hung on the right body. Going live registers
 * the collider with the physics world, then attach() picks the nearest live Rigidbody2D at or
 * above the object, or creates a static body of its own, and calls the subclass's makeShapes().
 * That works in the body's frame through a Placement and hands each shape to addFixture(), which
 * records it in fixtures_. A rebuild is a full detach() and attach(), so fixture pointers do not
 * survive it. Both need physics_, which is therefore set first and cleared last.
 */
#include "platform/physics2d/colliders.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/glue.h"
#include "platform/physics2d/world.h"

namespace ps {

using namespace box2d_glue;

namespace {
// Starts at 1 and never reuses a number, so a collider created later has the larger serial.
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

Vec2 Collider2D::Placement::apply(Vec2 local) const { return applyScaled({local.x * scale.x, local.y * scale.y}); }

Vec2 Collider2D::Placement::applyScaled(Vec2 scaled) const { return origin + rotated(scaled, angle); }

// The angle difference is wrapped so that equal headings a full turn apart still match. A NaN
// anywhere compares as not near.
bool Collider2D::Placement::near(const Placement& o) const {
  constexpr float e = 1e-5f;
  return (origin - o.origin).sqrMagnitude() < e * e && std::abs(wrapped(angle - o.angle)) < e &&
         std::abs(scale.x - o.scale.x) < e && std::abs(scale.y - o.scale.y) < e;
}

// The order must match the indices changedSinceBuilt() reads. usedByEffector is not part of it, so
// switching that alone does not count as a change.
Collider2D::Signature Collider2D::signature() const {
  return {isTrigger ? 1.f : 0.f, offset.x, offset.y, density, friction, bounciness, *sizeA_, *sizeB_, *sizeFlag_ ? 1.f : 0.f};
}

// Bodies not in the world are passed over, so a collider can hang on one further up until the
// nearer one goes live and adopts it.
Rigidbody2D* Collider2D::findBody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* rb = componentAs<Rigidbody2D>(c.get()); rb && rb->body_) return rb;
  return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (Rigidbody2D* rb = attachedTo_.get()) return rb;
  // A live collider with nothing attached stands on its own static body, so the answer is null;
  // the hierarchy is searched only while it is not live.
  return physics_ ? nullptr : findBody();
}

// Where the collider's object sits in the frame of the body it hangs on.
Collider2D::Placement Collider2D::placementFor(const Rigidbody2D* rb) const {
  const Transform& t = gameObject().transform();
  Vec3 s = t.lossyScale();
  Placement p;
  p.scale = {s.x, s.y};
  // On the body's own object the two frames coincide, leaving only the scale to apply.
  if (!rb || &rb->gameObject() == &gameObject()) return p;
  const Transform& bt = rb->gameObject().transform();
  float bodyAngle = bt.angle() * kDegToRad;
  // With the body at (2, 0) turned 90 degrees and the collider's object at (2, 3) with the same
  // heading, the difference (0, 3) turns back to an origin of (3, 0) and the angle is 0.
  p.origin = rotated(t.position().xy() - bt.position().xy(), -bodyAngle);
  p.angle = wrapped(t.angle() * kDegToRad - bodyAngle);
  return p;
}

void Collider2D::attach() {
  detach();
  const Transform& t = gameObject().transform();
  Rigidbody2D* rb = findBody();
  b2Body* body;
  if (rb) {
    body = rb->body_;
    attachedTo_ = rb;
    rb->attached_.push_back(this);
    // Unsigned difference of the two versions: it stays the same while both advance by equal
    // amounts.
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
  placed_ = placementFor(rb);
  // Recorded even if makeShapes() then adds nothing, so a collider sized to zero does not look
  // changed until a field differs.
  built_ = signature();
  makeShapes(*body, placed_);
  // Box2D recomputes a body's mass from its shapes when a fixture with density is added, so the
  // mass field has to be applied again.
  if (rb) rb->applyMass();
  wakeBodiesUnder(*body);
}

// Box2D lets a pair of shapes touch only while one of their bodies is awake,
// so a shape that appears on bodies at rest (a trigger switched on, a blast,
// a collider rebuilt) would never meet them: they are woken.
void Collider2D::wakeBodiesUnder(b2Body& body) {
  struct Waker final : b2QueryCallback {
    const b2Body* own;
    b2AABB box;
    bool ReportFixture(b2Fixture* f) override {
      b2Body* other = f->GetBody();
      // Goes by bounding boxes, so a sleeping body that is close but not touching may be woken
      // too.
      if (other != own && other->GetType() == b2_dynamicBody && !other->IsAwake()) other->SetAwake(true);
      return true;
    }
  };
  for (b2Fixture* f : fixtures_) {
    const b2Shape& shape = *f->GetShape();
    for (int child = 0; child < shape.GetChildCount(); ++child) {
      Waker w;
      w.own = &body;
      shape.ComputeAABB(&w.box, body.GetTransform(), child);
      physics_->world().QueryAABB(&w, w.box);
    }
  }
}

void Collider2D::detach() {
  if (!fixtures_.empty()) {
    for (b2Fixture* f : fixtures_) physics_->destroyFixture(*f, *this);
    fixtures_.clear();
  }
  if (ownBody_) {
    physics_->destroyBody(*ownBody_, *this);
    ownBody_ = nullptr;
  }
  Rigidbody2D* rb = attachedTo_.get();
  attachedTo_ = nullptr;
  if (rb) {
    auto& list = rb->attached_;
    // Searches from the back. In {A, B, C} with B sought, next(it).base() is the forward iterator
    // to B itself.
    if (auto it = std::find(list.rbegin(), list.rend(), this); it != list.rend()) list.erase(std::next(it).base());
  }
  // While Rigidbody2D::destroyBody() runs, body_ is already null and the mass is left alone.
  if (rb && rb->body_) rb->applyMass();
}

b2Fixture* Collider2D::addFixture(b2Body& body, const b2Shape& shape) {
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = std::max(density, 0.f);
  fd.friction = friction;
  fd.restitution = bounciness;
  fd.isSensor = isTrigger;
  // Each fixture carries its collider's tag, so the several shapes of a capsule lead back to one
  // collider.
  fd.userData.pointer = Physics2D::tag(*this);
  physics_->settle();
  b2Fixture* f = body.CreateFixture(&fd);
  fixtures_.push_back(f);
  physics_->addedFixture();
  return f;
}

void Collider2D::onLive() {
  if (physics_) return;
  physics_ = &physicsOf(*this);
  physics_->addCollider(*this);
  attach();
}

void Collider2D::onNotLive() {
  if (!physics_) return;
  detach();
  physics_->removeCollider(*this);
  physics_ = nullptr;
}

// The subclass part is already gone here; detach() uses only base members, not the size pointers
// into it.
Collider2D::~Collider2D() { onNotLive(); }

void Collider2D::refresh() {
  if (physics_) attach();
}

// Tests the fixtures as last built, so a field written directly counts only after a rebuild;
// without fixtures the answer is false.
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
  // Radius 0.5 under scale (2, -3) gives 1.5. The offset keeps the sign of the scale, so mirroring
  // moves the centre across.
  float r = radius * std::max(std::abs(at.scale.x), std::abs(at.scale.y));
  // Written as a negation so that NaN is turned away along with zero and negative radii; the
  // collider stays live without a shape.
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
  // Size (0.5, 1) upright at scale 1 gives r = 0.25 and half = 0.25: a 0.5 by 0.5 box with circles
  // centred 0.25 above and below, 1 high in all.
  float across = horizontal ? scaled.y : scaled.x;
  float along = horizontal ? scaled.x : scaled.y;
  float r = 0.5f * across;
  if (!(r > 0.f)) return;
  float half = 0.5f * std::max(along - across, 0.f);
  Vec2 axis = horizontal ? Vec2{1, 0} : Vec2{0, 1};
  Vec2 centre{offset.x * at.scale.x, offset.y * at.scale.y};
  if (half >= kThinnest) {
    b2PolygonShape box;
    // The centre is already scaled, hence applyScaled(); apply() would scale it twice.
    box.SetAsBox(horizontal ? half : r, horizontal ? r : half, b2(at.applyScaled(centre)), at.angle);
    addFixture(body, box);
  } else {
    half = 0;
  }
  for (float side : {1.f, -1.f}) {
    b2CircleShape c;
    c.m_p = b2(at.applyScaled(centre + axis * (side * half)));
    c.m_radius = r;
    addFixture(body, c);
    // With no straight part both circles would coincide, so one is enough.
    if (half == 0) break;
  }
}

}  // namespace ps
