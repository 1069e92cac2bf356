/*
 * Gives collider components their place in the 3D world and tests rays against a single collider.
 * A live collider joins the holder of the nearest live body at or above it; a trigger, or one with
 * no such body, gets a fixed holder of its own. Raycast works without Bullet: it turns the ray
 * into the collider's frame, and the box or sphere solves it in hitLocal. Signatures record what a
 * shape depends on, so that two states can be compared.
 */
#include "platform/physics3d/colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/world_impl.h"

namespace ps {

using namespace bullet_glue;

namespace {
// Numbers start at 1 and grow, so an older collider has the smaller one.
uint64_t nextColliderSerial() {
  static uint64_t n = 0;
  return ++n;
}

// The tolerance is per axis. A NaN makes the comparison false, so such a vector is not even near
// itself.
bool near(Vec3 a, Vec3 b) {
  constexpr float e = 1e-5f;
  return std::abs(a.x - b.x) < e && std::abs(a.y - b.y) < e && std::abs(a.z - b.z) < e;
}
bool near(Quat a, Quat b) {
  // q and -q are the same turn.
  float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // The dot product is the cosine of half the angle between the two, so this lets through about
  // 0.16 degrees.
  return d > 1.f - 1e-6f;
}
}  // namespace

Collider3D::Collider3D() : serial_(nextColliderSerial()) {}

Collider3D::~Collider3D() { onNotLive(); }

void Collider3D::describe(Fields<Collider3D>& f) {
  f.field("center", &Collider3D::center, "Centre of the shape in the object's local space.");
  f.field("bounciness", &Collider3D::bounciness, "0 stops dead, 1 bounces back at full speed.");
  f.field("friction", &Collider3D::friction, "Surface friction.");
  f.field("isTrigger", &Collider3D::isTrigger, "Takes no part in collisions; rays still hit it.");
}

// With a body, offset and turn are relative to it: a body at (10, 0, 0) without rotation and a
// shape centred at (12, 1, 0) give the offset (2, 1, 0), which stays the same when both move
// together.
Collider3D::Signature Collider3D::signature(const Rigidbody3D* body) const {
  const Transform& t = gameObject().transform();
  Signature s{center, sizeSignature(), absolute(t.lossyScale()), {}, {}, bounciness, friction, isTrigger};
  if (!body) {
    // Position and rotation are left out, so scenery that merely moves keeps its signature.
    s.offset = Vec3::scale(s.scale, center);
    return s;
  }
  const Transform& bt = body->gameObject().transform();
  const Quat inverse = bt.rotation().inverse();
  s.offset = inverse.rotate(t.transformPoint(center) - bt.position());
  s.turn = inverse * t.rotation();
  return s;
}

bool Collider3D::Signature::near(const Signature& o) const {
  return ps::near(center, o.center) && size == o.size && ps::near(scale, o.scale) && ps::near(offset, o.offset) &&
         ps::near(turn, o.turn) && bounciness == o.bounciness && friction == o.friction && trigger == o.trigger;
}

// The search starts at the collider's own object and goes up, so the nearest body wins. Bodies
// that are not in the world have no holder and are passed over.
Rigidbody3D* Collider3D::findBody() const {
  if (isTrigger) return nullptr;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* rb = componentAs<Rigidbody3D>(c.get()); rb && rb->holder_) return rb;
  return nullptr;
}

Rigidbody3D* Collider3D::attachedRigidbody() const {
  // While live, this is the body it really joined; otherwise, the one it would join now.
  if (physics_) return attachedTo_.get();
  return findBody();
}

void Collider3D::attach() {
  // Leaving the old holder first lets attach() also serve to move a live collider. physics_ must
  // be set by then.
  detach();
  Physics3D::World& w = physics_->world();
  if (Rigidbody3D* rb = findBody()) {
    attachedTo_ = rb;
    holder_ = rb->holder_.get();
    holder_->members.push_back(this);
    holder_->rebuild();
    return;
  }
  own_ = std::make_unique<ShapeHolder>(w, nullptr, gameObject());
  own_->trigger = isTrigger;
  own_->members.push_back(this);
  holder_ = own_.get();
  syncedPose_ = gameObject().transform().poseVersion();
  own_->rebuild();
}

void Collider3D::detach() {
  if (own_) {
    own_.reset();
  } else if (holder_) {
    // Erased before the rebuild, so that the shared shape is made without this collider.
    std::erase(holder_->members, this);
    holder_->rebuild();
  }
  holder_ = nullptr;
  attachedTo_ = nullptr;
  // Freed last, once the holder that used it has been rebuilt or destroyed.
  shape_.reset();
}

void Collider3D::onLive() {
  if (physics_) return;
  physics_ = Physics3D::of(gameObject().runtime());
  if (!physics_) return;
  // physics_ doubles as the mark of being live and is needed by attach(), so it is set before this
  // point.
  physics_->world().colliders.add(*this);
  attach();
}

void Collider3D::onNotLive() {
  if (!physics_) return;
  detach();
  if (Physics3D::World* w = physics_->worldIfAny()) w->colliders.remove(*this);
  physics_ = nullptr;
}

bool Collider3D::Raycast(const Ray& ray, RaycastHit3D& hit, float maxDistance) const {
  if (!isActiveAndEnabled()) return false;
  const Transform& t = gameObject().transform();
  const Quat turn = t.rotation();
  const Quat inverse = turn.inverse();
  // Only position and rotation are undone, which keeps lengths, so the local distance is also the
  // world distance. Scale goes to hitLocal separately.
  const Vec3 origin = inverse.rotate(ray.origin - t.transformPoint(center));
  const Vec3 direction = inverse.rotate(ray.direction.normalized());
  float distance = 0;
  Vec3 normal;
  // hit is written only after this test, so a miss leaves it untouched.
  if (!hitLocal(origin, direction, absolute(t.lossyScale()), distance, normal) || distance > maxDistance) return false;
  hit.distance = distance;
  hit.point = ray.pointAt(distance);
  hit.normal = turn.rotate(normal);
  hit.collider = const_cast<Collider3D*>(this);
  return true;
}

// --- the kinds -------------------------------------------------------------------

void BoxCollider3D::describe(Fields<BoxCollider3D>& f) {
  f.doc("A box centred on the object (moved by center), turned and scaled with it.");
  f.inherit<Collider3D>();
  f.field("size", &BoxCollider3D::size, "Width, height and depth before scaling.");
}

std::unique_ptr<btCollisionShape> BoxCollider3D::makeShape(Vec3 scale) const {
  Vec3 half = absolute(Vec3::scale(size, scale)) * 0.5f;
  // Written as a negation so that NaN also gives no shape, as does a scale of zero on one axis.
  if (!(half.x > 0 && half.y > 0 && half.z > 0)) return nullptr;
  auto box = std::make_unique<btBoxShape>(bt(half));
  // Bullet keeps a margin inside the box; a thin box keeps a thinner one.
  box->setMargin(std::min({box->getMargin(), half.x, half.y, half.z}));
  return box;
}

// The slabs of the box: the ray enters the last of the three it enters.
bool BoxCollider3D::hitLocal(Vec3 o, Vec3 d, Vec3 scale, float& distance, Vec3& normal) const {
  const Vec3 half = absolute(Vec3::scale(size, scale)) * 0.5f;
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {half.x, half.y, half.z};
  // For a unit box and a ray from (0, 0, -3) along +z, x and y set no limit and z gives 2.5 to
  // 3.5: the distance is 2.5 and the normal (0, 0, -1).
  float enter = -INFINITY, leave = INFINITY;
  int axis = -1;
  float side = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray is either outside them for good or not limited by
    // them, and dividing would blow up.
    if (std::abs(ds[i]) < 1e-12f) {
      if (std::abs(os[i]) > hs[i]) return false;
      continue;
    }
    float a = (-hs[i] - os[i]) / ds[i], b = (hs[i] - os[i]) / ds[i];
    float s = -1;
    // A swap means the ray runs towards the negative side, so it enters by the high face, whose
    // normal is positive.
    if (a > b) std::swap(a, b), s = 1;
    if (a > enter) enter = a, axis = i, side = s;
    leave = std::min(leave, b);
  }
  // A ray that starts inside hits nothing, as it leaves the box.
  if (axis < 0 || enter > leave || enter < 0) return false;
  distance = enter;
  float n[3] = {0, 0, 0};
  n[axis] = side;
  normal = {n[0], n[1], n[2]};
  return true;
}

void SphereCollider3D::describe(Fields<SphereCollider3D>& f) {
  f.doc("A ball centred on the object (moved by center); the largest of the object's scales scales it.");
  f.inherit<Collider3D>();
  f.field("radius", &SphereCollider3D::radius, "Radius before scaling.");
}

// A ball can't be stretched, so one factor serves all axes: (1, -3, 2) gives 3.
static float largest(Vec3 s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }

std::unique_ptr<btCollisionShape> SphereCollider3D::makeShape(Vec3 scale) const {
  float r = radius * largest(scale);
  if (!(r > 0)) return nullptr;
  return std::make_unique<btSphereShape>(r);
}

bool SphereCollider3D::hitLocal(Vec3 o, Vec3 d, Vec3 scale, float& distance, Vec3& normal) const {
  const float r = radius * largest(scale);
  if (!(r > 0)) return false;
  // With d of length 1, the hit solves t² + 2bt + c = 0. For r = 0.5 and a ray from (0, 0, -3)
  // along +z, b = -3, c = 8.75 and disc = 0.25, so the distance is 3 - 0.5 = 2.5.
  const float b = Vec3::dot(o, d), c = Vec3::dot(o, o) - r * r;
  if (c <= 0) return false;  // starts inside
  const float disc = b * b - c;
  // The start is outside by now, so b > 0 means the ball lies behind the ray.
  if (b > 0 || disc < 0) return false;
  distance = -b - std::sqrt(disc);
  normal = (o + d * distance) / r;
  return true;
}

}  // namespace ps
