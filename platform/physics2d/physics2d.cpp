#include "platform/physics2d/physics2d.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/box2d_glue.h"
#include "platform/physics2d/components.h"
#include "platform/physics2d/live_list.h"

namespace ps {

using namespace box2d_glue;

namespace {

static_assert(sizeof(uintptr_t) >= 8, "fixture user data holds a whole ObjectId");

uint64_t packed(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

Ref<Collider2D> colliderOf(b2Fixture* f) { return Ref<Collider2D>::fromId(Physics2D::untag(f->GetUserData().pointer)); }

// Calls the behaviours of `o` that override `hook`. Unlike
// Runtime::forEachBehaviour this visits switched-off behaviours too, as
// physics callbacks reach them; the object itself has to be active.
template <class F>
void forEachListener(GameObject& o, uint32_t hook, F&& f) {
  const auto& cs = o.components();
  const std::size_t n = cs.size();
  for (std::size_t i = 0; i < n && i < cs.size(); ++i) {
    if (!o.activeInHierarchy()) return;
    Component* c = cs[i].get();
    if (c->type().hooks & hook) f(static_cast<Behaviour&>(*c));
  }
}

bool listensOn(const GameObject& o, uint32_t hook) {
  for (const auto& c : o.components())
    if (c->type().hooks & hook) return true;
  return false;
}

}  // namespace

struct Physics2D::Impl final : b2ContactListener, b2DestructionListener {
  Impl() : world(b2Vec2(0.f, -9.81f)) {
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    def.type = b2_staticBody;
    ground = world.CreateBody(&def);
  }
  ~Impl() override {
    // Components are gone by now; nothing may call back into them.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
  }

  struct Side {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> body;
  };
  enum class Kind { CollisionEnter, CollisionStay, TriggerEnter, TriggerExit };
  struct Event {
    Kind kind;
    Side a, b;
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    Vec2 normal{};    // from a towards b
    Vec2 velocity{};  // b's surface relative to a's
  };
  // The shapes of two colliders that touch, counted so that a pair with
  // several shapes begins and ends once.
  struct Pair {
    int touching = 0;
    bool trigger = false;
    bool ending = false;  // lost its last touch between steps; ends after the next step unless it touches again
    long began = -1;      // the step it began in
    long stayed = -1;     // the last step a stay was reported in
    Event exit;           // what an ending pair reports
  };
  struct PairKey {
    uint64_t lo, hi;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    std::size_t operator()(const PairKey& k) const {
      return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
    }
  };

  static Side sideOf(b2Fixture* f) {
    Side s{colliderOf(f), nullptr};
    if (Collider2D* c = s.collider.get()) s.body = c->attachedTo_;
    return s;
  }
  static PairKey keyOf(b2Fixture* fa, b2Fixture* fb) {
    uint64_t a = fa->GetUserData().pointer, b = fb->GetUserData().pointer;
    return a < b ? PairKey{a, b} : PairKey{b, a};
  }
  static PairKey keyOf(b2Contact* c) { return keyOf(c->GetFixtureA(), c->GetFixtureB()); }
  static bool isTrigger(b2Fixture* fa, b2Fixture* fb) { return fa->IsSensor() || fb->IsSensor(); }
  static bool isTrigger(b2Contact* c) { return isTrigger(c->GetFixtureA(), c->GetFixtureB()); }

  // Both sides, the contact points and (for solid contacts) the relative
  // velocity of the surfaces as the bodies move right now.
  static Event describe(b2Fixture* fa, b2Fixture* fb, b2Contact* c, Kind kind) {
    Event e{kind, sideOf(fa), sideOf(fb)};
    if (kind == Kind::TriggerEnter || kind == Kind::TriggerExit || !c) return e;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    e.pointCount = std::min(c->GetManifold()->pointCount, 2);
    e.normal = ps2(wm.normal);
    b2Vec2 mid(0, 0);
    for (int i = 0; i < e.pointCount; ++i) {
      e.points[static_cast<std::size_t>(i)] = ps2(wm.points[i]);
      mid += wm.points[i];
    }
    b2Body* ba = c->GetFixtureA()->GetBody();
    b2Body* bb = c->GetFixtureB()->GetBody();
    if (e.pointCount > 0)
      mid *= 1.f / static_cast<float>(e.pointCount);
    else
      mid = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    e.velocity = ps2(bb->GetLinearVelocityFromWorldPoint(mid) - ba->GetLinearVelocityFromWorldPoint(mid));
    return e;
  }

  // One more or one fewer touching pair of shapes of two colliders. `c` is
  // null for the overlaps this layer finds itself (see kinematicOverlaps).
  void touchBegan(b2Fixture* fa, b2Fixture* fb, b2Contact* c) {
    if (!fa->GetUserData().pointer || !fb->GetUserData().pointer) return;
    Pair& p = pairs[keyOf(fa, fb)];
    if (p.touching++ > 0) return;
    bool trigger = isTrigger(fa, fb);
    if (p.ending) {
      p.ending = false;
      // Touching again after a rebuild between steps: it never left, unless
      // the rebuild turned a solid collider into a trigger or back.
      if (p.trigger == trigger) return;
      if (p.trigger) events.push_back(p.exit);
    }
    p.trigger = trigger;
    p.began = stepCount;
    events.push_back(describe(fa, fb, c, trigger ? Kind::TriggerEnter : Kind::CollisionEnter));
  }
  // Inside Step an ending pair ends now; outside it (a fixture or body was
  // destroyed, switched off or rebuilt) it waits for the next step, so no
  // game code runs from within the call that caused it.
  void touchEnded(b2Fixture* fa, b2Fixture* fb) {
    auto it = pairs.find(keyOf(fa, fb));
    if (it == pairs.end() || it->second.touching == 0) return;
    Pair& p = it->second;
    if (--p.touching > 0) return;
    if (inStep) {
      if (p.trigger) events.push_back(describe(fa, fb, nullptr, Kind::TriggerExit));
      pairs.erase(it);
    } else {
      p.ending = true;
      p.exit = describe(fa, fb, nullptr, Kind::TriggerExit);
      ending.push_back(it->first);
    }
  }

  // b2ContactListener: only records. Box2D calls BeginContact inside Step,
  // before the solver, so the velocities read here are those of the impact.
  void BeginContact(b2Contact* c) override { touchBegan(c->GetFixtureA(), c->GetFixtureB(), c); }
  void EndContact(b2Contact* c) override { touchEnded(c->GetFixtureA(), c->GetFixtureB()); }

  // Box2D makes no contacts unless one body is dynamic, but a kinematic body
  // (a ball held by the pointer, a moving platform) still overlaps triggers
  // on static and other kinematic bodies. Those overlaps are found here,
  // after each step, and counted like contacts.
  void kinematicOverlaps();
  void forgetOverlaps(b2Fixture* f) {
    for (std::size_t i = 0; i < overlaps.size();) {
      auto [a, b] = overlaps[i];
      if (a != f && b != f) {
        ++i;
        continue;
      }
      overlaps.erase(overlaps.begin() + static_cast<std::ptrdiff_t>(i));
      touchEnded(a, b);
    }
  }

  // b2DestructionListener: destroying a body takes its joints and fixtures
  // with it; forget them so no component keeps a dangling pointer.
  void SayGoodbye(b2Joint* j) override {
    auto* joint = static_cast<Joint2D*>(Object::resolve(untag(j->GetUserData().pointer)));
    if (joint && joint->joint_ == j) {
      joint->joint_ = nullptr;
      if (joint->physics_) joint->physics_->jointWaits(*joint);
    }
  }
  void SayGoodbye(b2Fixture* f) override {
    forgetOverlaps(f);
    ++shapesVersion;
    if (Collider2D* c = colliderOf(f).get()) std::erase(c->fixtures_, f);
  }

  // What the unload of a scene took out of the world, in order (one of the
  // three is set), and not yet told Box2D.
  struct Doomed {
    b2Fixture* fixture;
    b2Body* body;
    b2Joint* joint;
  };
  std::vector<Doomed> doomed;
  bool unloading = false;
  bool defers(const Component& owner) const { return unloading && owner.gameObject().destroying(); }
  void settle();

  void prepare(float dt = 0);
  void applyEffectors(float dt);
  void finishMoves();
  bool sweep(Rigidbody2D& rb, b2Vec2 to, float angle, float dt);
  bool carriesBodies(const GameObject& o) const;
  void writeBack();
  void collectStays(std::vector<Event>& out);
  bool hearsStay(b2Fixture* f);
  void closeEndingPairs(std::vector<Event>& out);
  void dispatch(std::vector<Event>& collisions, std::vector<Event>& triggers);
  void deliver(const Event& e, bool asA);
  void deliverBoth(const Event& e);

  b2World world;
  b2Body* ground;
  bool inStep = false;
  long stepCount = 0;
  uint64_t catchUps = 0;  // calls of prepare so far
  // Live, in the order they went live; closed up at the start of each
  // catch-up, so the passes of a step see no holes.
  LiveList<Rigidbody2D> bodies{&Rigidbody2D::liveSlot_};
  LiveList<Collider2D> colliders{&Collider2D::liveSlot_};
  LiveList<Joint2D> joints{&Joint2D::liveSlot_};
  // Live joints that had no joint in the world when last looked at, in no
  // order (null: left since); most joints are made at once and never wait.
  std::vector<Joint2D*> waiting;
  std::unordered_map<PairKey, Pair, PairHash> pairs;
  std::vector<PairKey> ending;                              // in the order they lost touch
  std::vector<Event> events;                                // recorded since the last dispatch
  std::vector<std::pair<b2Fixture*, b2Fixture*>> overlaps;  // found by kinematicOverlaps, in the order found
  std::vector<std::pair<b2Fixture*, b2Fixture*>> overlapsFound, overlapsBefore;  // scratch for kinematicOverlaps
  std::vector<std::pair<int, Rigidbody2D*>> order;          // scratch for writeBack
  std::vector<b2Fixture*> kinematicShapes;                  // scratch for kinematicOverlaps
  std::vector<b2Fixture*> shapesInOrder;                    // every live collider's shapes, and
  std::vector<b2Fixture*> triggersInOrder;                  // those of triggers, as of:
  uint64_t shapesInOrderVersion = ~uint64_t{0};

  // Grows whenever a body, collider or shape comes or goes.
  uint64_t shapesVersion = 0;
  // The bodies with a shape whose side hears while-in-contact calls, kept
  // until shapes or components change.
  struct {
    uint64_t shapes = ~uint64_t{0}, composition = ~uint64_t{0};
    std::vector<b2Body*> bodies;
  } stayListeners;
  const std::vector<b2Body*>& bodiesHearingStays();
};

// Bodies and shapes catch up with what code did since the last step: fields
// written directly, transforms moved, shapes resized, joints waiting for a
// body.
void Physics2D::Impl::prepare(float dt) {
  ++catchUps;
  settle();
  bodies.close();
  colliders.close();
  joints.close();
  for (Rigidbody2D* rb : bodies) {
    rb->applyFieldsIfChanged();
    uint64_t v = rb->gameObject().transform().poseVersion();
    if (v == rb->syncedPose_) continue;
    rb->syncedPose_ = v;
    const Transform& t = rb->gameObject().transform();
    const b2Vec2 to = b2(t.position().xy());
    const float angle = t.angle() * kDegToRad;
    if (dt > 0 && sweep(*rb, to, angle, dt)) continue;
    rb->teleportedIn_ = catchUps;
    rb->body_->SetTransform(to, angle);
    rb->body_->SetAwake(true);
    // The transform already shows this pose: unless the step moves the body
    // on, there is nothing to write back.
    rb->writtenPosition_ = {to.x, to.y};
    rb->writtenAngle_ = angle;
  }
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    Collider2D* c = colliders[i];
    const Transform& t = c->gameObject().transform();
    if (c->changedSinceBuilt()) {
      c->attach();
      continue;
    }
    if (c->ownBody_) {
      uint64_t v = t.poseVersion();
      if (v == c->syncedPose_) continue;
      c->syncedPose_ = v;
      c->ownBody_->SetTransform(b2(t.position().xy()), t.angle() * kDegToRad);
      // Rescaled, or moved under a body by a change of parent.
      if (!c->placementFor(nullptr).near(c->placed_) || c->findBody()) c->attach();
      continue;
    }
    Rigidbody2D* rb = c->attachedTo_.get();
    if (!rb || !rb->body_) {
      c->attach();
      continue;
    }
    // What moved between the collider and its body; nothing when both are on
    // one object, as most are.
    const bool ownObject = &rb->gameObject() == &c->gameObject();
    uint64_t rel = ownObject ? 0 : t.poseVersion() - rb->gameObject().transform().poseVersion();
    // A teleport may have come with a new scale; only a move between the
    // collider and its body can put it under another body.
    const bool movedOnBody = rel != c->syncedPose_;
    if (!movedOnBody && rb->teleportedIn_ != catchUps) continue;
    c->syncedPose_ = rel;
    if ((movedOnBody && c->findBody() != rb) || !c->placementFor(rb).near(c->placed_)) c->attach();
  }
  for (Joint2D* j : joints) {
    if (!j->joint_ || j->builtWith_ != j->connectedBody.id())
      j->rebuild();
    else
      j->update();
  }
}

void Physics2D::Impl::applyEffectors(float dt) {
  // Most levels have no effector at all: then there is no contact to look at.
  if (std::none_of(colliders.begin(), colliders.end(), [](const Collider2D* c) { return c->usedByEffector; })) return;
  struct Applied {
    const Component* effector;
    const b2Body* body;
  };
  std::vector<Applied> done;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    for (int side = 0; side < 2; ++side) {
      b2Fixture* zone = side ? c->GetFixtureB() : c->GetFixtureA();
      b2Fixture* other = side ? c->GetFixtureA() : c->GetFixtureB();
      if (!zone->IsSensor()) continue;
      b2Body* body = other->GetBody();
      if (body->GetType() != b2_dynamicBody) continue;
      Collider2D* col = colliderOf(zone).get();
      if (!col || !col->usedByEffector) continue;
      GameObject& o = col->gameObject();
      auto* area = o.GetComponent<AreaEffector2D>();
      auto* point = o.GetComponent<PointEffector2D>();
      const Component* effector = area && area->isActiveAndEnabled()     ? static_cast<const Component*>(area)
                                  : point && point->isActiveAndEnabled() ? static_cast<const Component*>(point)
                                                                         : nullptr;
      if (!effector) continue;
      if (std::any_of(done.begin(), done.end(),
                      [&](const Applied& a) { return a.effector == effector && a.body == body; }))
        continue;
      done.push_back({effector, body});

      b2Vec2 force(0, 0);
      float drag;
      if (effector == area) {
        float deg = area->forceAngle + (area->useGlobalAngle ? 0.f : o.transform().angle());
        force = area->forceMagnitude * b2Vec2(std::cos(deg * kDegToRad), std::sin(deg * kDegToRad));
        drag = area->drag;
      } else {
        b2Vec2 away = body->GetWorldCenter() - b2(o.transform().position().xy());
        float d = away.Normalize() * point->distanceScale;
        float f = point->forceMagnitude;
        if (point->falloff == PointEffector2D::Falloff::InverseLinear) f /= std::max(d, 1e-3f);
        if (point->falloff == PointEffector2D::Falloff::InverseSquared) f /= std::max(d * d, 1e-6f);
        force = f * away;  // zero when the body sits on the centre
        drag = point->drag;
      }
      // Drag takes at most all of the speed within the step.
      float k = std::min(std::max(drag, 0.f), 1.f / dt);
      force -= (k * body->GetMass()) * body->GetLinearVelocity();
      body->ApplyForceToCenter(force, true);
    }
  }
}

// Whether the shape is an upright box that holds all of `box`: then the two
// overlap without the exact test. A play area's trigger around moving
// scenery is the common case.
static bool containsWhole(const b2Fixture* f, const b2AABB& box) {
  if (f->GetType() != b2Shape::e_polygon) return false;
  const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
  const b2Transform& xf = f->GetBody()->GetTransform();
  if (poly->m_count != 4 || xf.q.s != 0.f || xf.q.c != 1.f) return false;
  b2Vec2 lo = poly->m_vertices[0], hi = lo;
  for (int i = 0; i < 4; ++i) {
    const b2Vec2& v = poly->m_vertices[i];
    const b2Vec2& next = poly->m_vertices[(i + 1) % 4];
    if (v.x != next.x && v.y != next.y) return false;  // a slanted side
    lo = b2Min(lo, v);
    hi = b2Max(hi, v);
  }
  lo += xf.p;
  hi += xf.p;
  return lo.x <= box.lowerBound.x && lo.y <= box.lowerBound.y && box.upperBound.x <= hi.x && box.upperBound.y <= hi.y;
}

void Physics2D::Impl::kinematicOverlaps() {
  // Kinematic bodies and the shapes that are not dynamic are few: testing
  // each pair beats querying the broad phase once per kinematic shape.
  kinematicShapes.clear();
  for (Rigidbody2D* rb : bodies) {
    if (rb->body_->GetType() != b2_kinematicBody || !rb->body_->IsEnabled()) continue;
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) kinematicShapes.push_back(f);
  }
  std::vector<std::pair<b2Fixture*, b2Fixture*>>& found = overlapsFound;
  found.clear();
  // In the order the colliders went live, so the enter calls of one step
  // come in an order that does not depend on Box2D's lists. The lists are
  // kept until shapes come or go (a changed trigger flag makes new shapes);
  // bodies may change type any time.
  if (!kinematicShapes.empty() && shapesInOrderVersion != shapesVersion) {
    shapesInOrder.clear();
    triggersInOrder.clear();
    for (Collider2D* c : colliders) {
      shapesInOrder.insert(shapesInOrder.end(), c->fixtures_.begin(), c->fixtures_.end());
      for (b2Fixture* f : c->fixtures_)
        if (f->IsSensor()) triggersInOrder.push_back(f);
    }
    shapesInOrderVersion = shapesVersion;
  }
  for (b2Fixture* mine : kinematicShapes) {
    b2Body* a = mine->GetBody();
    Collider2D* ca = colliderOf(mine).get();
    if (!ca) continue;
    // A solid shape only meets triggers.
    for (b2Fixture* other : mine->IsSensor() ? shapesInOrder : triggersInOrder) {
      b2Body* b = other->GetBody();
      if (a == b || b->GetType() == b2_dynamicBody || !b->IsEnabled()) continue;
      if (!b2TestOverlap(mine->GetAABB(0), other->GetAABB(0))) continue;
      Collider2D* cb = colliderOf(other).get();
      if (!cb) continue;
      // Two kinematic bodies see each other from both sides; count it once.
      if (b->GetType() == b2_kinematicBody && cb->serial_ < ca->serial_) continue;
      if (containsWhole(other, mine->GetAABB(0)) ||
          b2TestOverlap(mine->GetShape(), 0, other->GetShape(), 0, a->GetTransform(), b->GetTransform()))
        found.emplace_back(mine, other);
    }
  }
  // Most steps find what the last one found.
  if (found == overlaps) return;
  auto has = [](const auto& list, std::pair<b2Fixture*, b2Fixture*> p) {
    return std::find(list.begin(), list.end(), p) != list.end();
  };
  std::vector<std::pair<b2Fixture*, b2Fixture*>>& before = overlapsBefore;
  before.swap(overlaps);
  overlaps.assign(found.begin(), found.end());
  for (auto [a, b] : before)
    if (!has(found, {a, b})) touchEnded(a, b);
  for (auto [a, b] : found)
    if (!has(before, {a, b})) touchBegan(a, b, nullptr);
}

// A kinematic MovePosition lasts one step: it arrives, then stops.
// Moving scenery (a platform on a path, say) is a kinematic body whose
// transform code moves a little every frame. Rather than teleporting it, the
// step carries it there at the speed that covers the move: what rides on it
// is carried by friction, and Box2D does the work in its own pass.
bool Physics2D::Impl::carriesBodies(const GameObject& o) const {
  // The live bodies are few and their objects shallow: looking up from each
  // beats walking the whole tree below `o`.
  for (const Rigidbody2D* rb : bodies) {
    if (rb->bodyType != BodyType2D::Dynamic) continue;
    for (const GameObject* up = rb->gameObject().parent(); up; up = up->parent())
      if (up == &o) return true;
  }
  return false;
}

bool Physics2D::Impl::sweep(Rigidbody2D& rb, b2Vec2 to, float angle, float dt) {
  constexpr float kLongestSweep = 0.5f;  // farther is a jump, not a move
  b2Body* b = rb.body_;
  if (b->GetType() != b2_kinematicBody || rb.moving_ || rb.turning_ || rb.sweeping_) return false;
  // A body standing on it as its child already goes along with the transform;
  // carried by the contact as well, it would move twice and topple.
  if (carriesBodies(rb.gameObject())) return false;
  b2Vec2 d = to - b->GetPosition();
  if (d.LengthSquared() > kLongestSweep * kLongestSweep) return false;
  float turn = std::remainder(angle - b->GetAngle(), 2 * b2_pi);
  rb.sweepVelocity_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  rb.sweepSpin_ = b->GetAngularVelocity();
  b->SetLinearVelocity(b->GetLinearVelocity() + (1.f / dt) * d);
  b->SetAngularVelocity(b->GetAngularVelocity() + turn / dt);
  b->SetAwake(true);
  rb.sweeping_ = true;
  return true;
}

void Physics2D::Impl::finishMoves() {
  for (Rigidbody2D* rb : bodies) {
    if (rb->sweeping_) {
      rb->body_->SetLinearVelocity(b2(rb->sweepVelocity_));
      rb->body_->SetAngularVelocity(rb->sweepSpin_);
      rb->sweeping_ = false;
    }
    if (!rb->moving_ && !rb->turning_) continue;
    b2Body* b = rb->body_;
    b2Vec2 p = rb->moving_ ? b2(rb->moveTarget_) : b->GetPosition();
    float a = rb->turning_ ? rb->turnTarget_ : b->GetAngle();
    b->SetTransform(p, a);
    if (rb->moving_) b->SetLinearVelocity(b2Vec2(0, 0));
    if (rb->turning_) b->SetAngularVelocity(0);
    rb->moving_ = rb->turning_ = false;
  }
}

// Transforms follow the bodies that moved. Parents go first: writing a parent
// moves its children, so a child written before it would end up displaced.
// Versions are taken once all are written, so only code that moves an object
// later makes its body jump.
void Physics2D::Impl::writeBack() {
  order.clear();
  int deepest = 0;
  for (Rigidbody2D* rb : bodies) {
    if (!rb->body_->IsAwake() || rb->body_->GetType() == b2_staticBody) continue;
    int depth = 0;
    for (const GameObject* o = rb->gameObject().parent(); o; o = o->parent()) ++depth;
    order.emplace_back(depth, rb);
    deepest = std::max(deepest, depth);
  }
  // Parents before children, each depth in the order the bodies went live;
  // depths are few, so a pass a depth beats a sort with its scratch buffer.
  // Every body matched its transform when the step began (prepare saw to
  // that), so until something is written here only the bodies themselves
  // can have moved.
  bool wrote = false;
  for (int d = 0; d <= deepest; ++d)
    for (auto [depth, rb] : order) {
      if (depth != d) continue;
      b2Vec2 p = rb->body_->GetPosition();
      float angle = rb->body_->GetAngle();
      // An awake body at rest has nothing to write, and its children's
      // cached world poses stay valid.
      if (p.x == rb->writtenPosition_.x && p.y == rb->writtenPosition_.y && angle == rb->writtenAngle_ &&
          (!wrote || rb->syncedPose_ == rb->gameObject().transform().poseVersion()))
        continue;
      Transform& t = rb->gameObject().transform();
      t.setPosition({p.x, p.y, t.position().z});
      t.setRotation(Quat::aroundZ(angle * kRadToDeg));
      rb->writtenPosition_ = {p.x, p.y};
      rb->writtenAngle_ = angle;
      wrote = true;
    }
  if (wrote)
    for (auto [depth, rb] : order) rb->syncedPose_ = rb->gameObject().transform().poseVersion();
}

bool Physics2D::Impl::hearsStay(b2Fixture* f) {
  Collider2D* c = colliderOf(f).get();
  if (!c) return false;
  if (listensOn(c->gameObject(), kCollisionStay2D)) return true;
  Rigidbody2D* rb = c->attachedTo_.get();
  return rb && &rb->gameObject() != &c->gameObject() && listensOn(rb->gameObject(), kCollisionStay2D);
}

const std::vector<b2Body*>& Physics2D::Impl::bodiesHearingStays() {
  auto& cache = stayListeners;
  if (cache.shapes == shapesVersion && cache.composition == GameObject::compositionVersion()) return cache.bodies;
  cache.shapes = shapesVersion;
  cache.composition = GameObject::compositionVersion();
  cache.bodies.clear();
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (hearsStay(f)) {
        cache.bodies.push_back(b);
        break;
      }
  return cache.bodies;
}

void Physics2D::Impl::collectStays(std::vector<Event>& out) {
  const std::vector<b2Body*>& hearing = bodiesHearingStays();
  if (hearing.empty()) return;
  auto consider = [&](b2Contact* c) {
    if (!c->IsTouching() || isTrigger(c)) return;
    auto it = pairs.find(keyOf(c));
    if (it == pairs.end()) return;
    Pair& p = it->second;
    if (p.began == stepCount || p.stayed == stepCount || p.ending) return;
    // Most resting contacts (pins on planks) have nobody listening; describing
    // them would be most of the step's own cost.
    if (!hearsStay(c->GetFixtureA()) && !hearsStay(c->GetFixtureB())) return;
    p.stayed = stepCount;
    out.push_back(describe(c->GetFixtureA(), c->GetFixtureB(), c, Kind::CollisionStay));
  };
  // One body's contacts are listed in the same order as the world's, so with
  // a single listening body (the ball) its own list gives the same calls.
  if (hearing.size() == 1) {
    for (b2ContactEdge* e = hearing.front()->GetContactList(); e; e = e->next) consider(e->contact);
    return;
  }
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) consider(c);
}

void Physics2D::Impl::closeEndingPairs(std::vector<Event>& out) {
  for (const PairKey& k : ending) {
    auto it = pairs.find(k);
    if (it == pairs.end() || !it->second.ending) continue;
    if (it->second.trigger) out.push_back(it->second.exit);
    pairs.erase(it);
  }
  ending.clear();
}

void Physics2D::Impl::deliver(const Event& e, bool asA) {
  const Side& self = asA ? e.a : e.b;
  const Side& other = asA ? e.b : e.a;
  Collider2D* mine = self.collider.get();
  Collider2D* theirs = other.collider.get();
  if (!mine || !theirs) return;

  GameObject* targets[2] = {&mine->gameObject(), nullptr};
  if (Rigidbody2D* rb = self.body.get(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();

  if (e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerExit) {
    bool enter = e.kind == Kind::TriggerEnter;
    for (GameObject* o : targets) {
      if (!o) continue;
      forEachListener(*o, enter ? kTriggerEnter2D : kTriggerExit2D, [&](Behaviour& b) {
        // A hook may have switched the other side off, never destroyed it.
        if (enter)
          b.OnTriggerEnter2D(*theirs);
        else
          b.OnTriggerExit2D(*theirs);
      });
    }
    return;
  }
  Collision2D col;
  col.collider = theirs;
  col.otherCollider = mine;
  col.rigidbody = other.body.get();
  col.gameObject = &theirs->gameObject();
  col.relativeVelocity = asA ? e.velocity : -e.velocity;
  Vec2 normal = asA ? -e.normal : e.normal;
  col.contactCount = e.pointCount;
  for (int i = 0; i < e.pointCount; ++i)
    col.contacts[static_cast<std::size_t>(i)] = {e.points[static_cast<std::size_t>(i)], normal};
  bool enter = e.kind == Kind::CollisionEnter;
  for (GameObject* o : targets) {
    if (!o) continue;
    forEachListener(*o, enter ? kCollisionEnter2D : kCollisionStay2D, [&](Behaviour& b) {
      if (enter)
        b.OnCollisionEnter2D(col);
      else
        b.OnCollisionStay2D(col);
    });
  }
}

// Of the two sides, the collider made first hears first, whatever order Box2D
// keeps the pair in.
void Physics2D::Impl::deliverBoth(const Event& e) {
  Collider2D* a = e.a.collider.get();
  Collider2D* b = e.b.collider.get();
  bool aFirst = !a || !b || a->serial_ < b->serial_;
  deliver(e, aFirst);
  deliver(e, !aFirst);
}

void Physics2D::Impl::dispatch(std::vector<Event>& collisions, std::vector<Event>& triggers) {
  for (Kind k : {Kind::CollisionEnter, Kind::CollisionStay})
    for (const Event& e : collisions)
      if (e.kind == k) deliverBoth(e);
  for (const Event& e : triggers) deliverBoth(e);
}

// --- Physics2D -----------------------------------------------------------------

Physics2D::Physics2D(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>()) {}

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::of(Runtime& runtime) {
  if (Physics2D* world = runtime.findSystem<Physics2D>()) return *world;
  throw std::logic_error("this runtime has no 2D physics");
}

std::optional<GameObject*> Physics2D::pointerPressed(Vec2 screenPoint) {
  Camera* cam = runtime_.mainCamera();
  return cam ? pick(cam->ScreenToWorldPoint(screenPoint).xy()) : nullptr;
}

void Physics2D::Impl::settle() {
  if (doomed.empty()) return;
  std::vector<Doomed> now;
  now.swap(doomed);
  for (const Doomed& d : now) {
    if (d.fixture) {
      forgetOverlaps(d.fixture);
      ++shapesVersion;
      d.fixture->GetBody()->DestroyFixture(d.fixture);
    } else if (d.body) {
      world.DestroyBody(d.body);
    } else {
      world.DestroyJoint(d.joint);
    }
  }
}

void Physics2D::settle() { impl_->settle(); }

void Physics2D::destroyFixture(b2Fixture& f, const Component& owner) {
  if (impl_->defers(owner)) return impl_->doomed.push_back({&f, nullptr, nullptr});
  settle();
  removingFixture(f);
  f.GetBody()->DestroyFixture(&f);
}

void Physics2D::destroyBody(b2Body& b, const Component& owner) {
  Impl& m = *impl_;
  if (m.defers(owner)) {
    // What Box2D tells the joints on the body as it goes, told now: a joint
    // of another object must not keep pointing at it.
    for (b2JointEdge* e = b.GetJointList(); e; e = e->next) m.SayGoodbye(e->joint);
    return m.doomed.push_back({nullptr, &b, nullptr});
  }
  settle();
  m.world.DestroyBody(&b);
}

void Physics2D::destroyJoint(b2Joint& j, const Component& owner) {
  if (impl_->defers(owner)) return impl_->doomed.push_back({nullptr, nullptr, &j});
  settle();
  impl_->world.DestroyJoint(&j);
}

void Physics2D::sceneEnding() { impl_->unloading = true; }

void Physics2D::startAfresh() {
  impl_->unloading = false;
  if (!impl_->bodies.empty() || !impl_->colliders.empty() || !impl_->joints.empty()) return settle();
  // Nothing is left in the world: it goes whole, with what the unload only noted.
  Vec2 g = gravity();
  impl_ = std::make_unique<Impl>();
  setGravity(g);
}

b2World& Physics2D::world() {
  settle();
  return impl_->world;
}
b2Body& Physics2D::groundBody() {
  settle();
  return *impl_->ground;
}

Vec2 Physics2D::gravity() const { return ps2(impl_->world.GetGravity()); }
void Physics2D::setGravity(Vec2 g) { impl_->world.SetGravity(b2(g)); }

uintptr_t Physics2D::tag(const Object& o) { return static_cast<uintptr_t>(packed(o.id())); }
ObjectId Physics2D::untag(uintptr_t data) {
  return {static_cast<uint32_t>(uint64_t{data} >> 32), static_cast<uint32_t>(data & 0xffffffffu)};
}

void Physics2D::addBody(Rigidbody2D& b) {
  impl_->bodies.add(b);
  ++impl_->shapesVersion;
}
void Physics2D::removeBody(Rigidbody2D& b) {
  impl_->bodies.remove(b);
  ++impl_->shapesVersion;
}
void Physics2D::addCollider(Collider2D& c) {
  impl_->colliders.add(c);
  ++impl_->shapesVersion;
}
void Physics2D::removeCollider(Collider2D& c) {
  impl_->colliders.remove(c);
  ++impl_->shapesVersion;
}
void Physics2D::addedFixture() { ++impl_->shapesVersion; }
void Physics2D::removingFixture(b2Fixture& f) {
  impl_->forgetOverlaps(&f);
  ++impl_->shapesVersion;
}
void Physics2D::addJoint(Joint2D& j) { impl_->joints.add(j); }
void Physics2D::rebuildWaitingJoints() {
  // In the order they went live; those that still wait come back to the list.
  std::vector<Joint2D*> now;
  for (Joint2D* j : impl_->waiting)
    if (j) {
      j->waitSlot_ = -1;
      now.push_back(j);
    }
  impl_->waiting.clear();
  std::sort(now.begin(), now.end(), [](const Joint2D* a, const Joint2D* b) { return a->liveSlot_ < b->liveSlot_; });
  for (Joint2D* j : now)
    if (!j->joint_) j->rebuild();
}
void Physics2D::jointWaits(Joint2D& j) {
  if (j.waitSlot_ >= 0) return;
  j.waitSlot_ = static_cast<int>(impl_->waiting.size());
  impl_->waiting.push_back(&j);
}
void Physics2D::removeJoint(Joint2D& j) {
  impl_->joints.remove(j);
  if (j.waitSlot_ >= 0) impl_->waiting[static_cast<std::size_t>(j.waitSlot_)] = nullptr;
  j.waitSlot_ = -1;
}
const std::vector<Collider2D*>& Physics2D::colliders() const {
  impl_->colliders.close();
  return impl_->colliders.members();
}

void Physics2D::step(float dt) {
  Impl& m = *impl_;
  ++m.stepCount;
  m.prepare(dt);
  m.applyEffectors(dt);

  auto start = std::chrono::steady_clock::now();
  m.inStep = true;
  m.world.Step(dt, 8, 3);
  worldStepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.kinematicOverlaps();
  m.inStep = false;

  m.finishMoves();
  m.writeBack();

  // Exits that happened between steps come before what this step found.
  std::vector<Impl::Event> triggers, collisions;
  m.closeEndingPairs(triggers);
  for (Impl::Event& e : m.events) (e.kind == Impl::Kind::CollisionEnter ? collisions : triggers).push_back(e);
  m.events.clear();
  m.collectStays(collisions);
  // Hooks may switch colliders off, which records new events for the next
  // step; the lists walked here are this step's own.
  m.dispatch(collisions, triggers);
}

GameObject* Physics2D::pick(Vec2 worldPoint, int ignoreLayer) const {
  // A child carried by its parent's body since the last step is picked where
  // it is drawn.
  impl_->prepare();
  GameObject* best = nullptr;
  float bestZ = 0;
  uint64_t bestSerial = 0;
  for (Collider2D* c : impl_->colliders) {
    GameObject& o = c->gameObject();
    if (!o.activeInHierarchy() || o.layer() == ignoreLayer || !c->OverlapPoint(worldPoint)) continue;
    float z = o.transform().position().z;
    if (!best || z < bestZ || (z == bestZ && c->serial_ > bestSerial)) {
      best = &o;
      bestZ = z;
      bestSerial = c->serial_;
    }
  }
  return best;
}

}  // namespace ps
