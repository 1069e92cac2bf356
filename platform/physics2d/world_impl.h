#pragma once
// The 2D world's inside, for the physics library's own sources only: the
// Box2D world, its listeners and what a step collects. world.cpp steps it,
// events.cpp hands out what a step found.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "platform/engine/runtime.h"
#include "platform/physics2d/glue.h"
#include "platform/physics2d/components.h"
#include "core/live_list.h"
#include "core/pair_key.h"
#include "platform/physics2d/world.h"

namespace ps {
namespace physics2d_detail {

using namespace box2d_glue;

// On the web (wasm32) a pointer is 32 bits: there Box2D is built with user
// data of 64 bits (tools/web/b2_user_settings.h).
static_assert(sizeof(b2FixtureUserData::pointer) >= sizeof(uint64_t), "fixture user data holds a whole ObjectId");

inline Ref<Collider2D> colliderOf(b2Fixture* f) { return Ref<Collider2D>::fromId(Physics2D::untag(f->GetUserData().pointer)); }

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

inline bool listensOn(const GameObject& o, uint32_t hook) {
  for (const auto& c : o.components())
    if (c->type().hooks & hook) return true;
  return false;
}

}  // namespace physics2d_detail

// This header is the physics sources' own, so its helpers are at hand.
using namespace box2d_glue;
using namespace physics2d_detail;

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
  static Side sideOf(b2Fixture* f) {
    Side s{colliderOf(f), nullptr};
    if (Collider2D* c = s.collider.get()) s.body = c->attachedTo_;
    return s;
  }
  static PairKey keyOf(b2Fixture* fa, b2Fixture* fb) {
    return PairKey::of(uint64_t{fa->GetUserData().pointer}, uint64_t{fb->GetUserData().pointer});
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

  // Nothing in the world nor waiting to be told: a step would change nothing.
  bool idle() const {
    return bodies.empty() && colliders.empty() && joints.empty() && doomed.empty() && events.empty() &&
           ending.empty() && pairs.empty() && overlaps.empty() && waiting.empty();
  }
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

}  // namespace ps
