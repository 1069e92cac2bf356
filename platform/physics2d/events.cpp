/*
 * Turns the touches recorded around a step into calls on behaviours. Pairs that lost touch between
 * steps are closed first, then collisions that go on are collected, and dispatch hands everything
 * out: collision enters, collision stays, then triggers. The pairs map and the step counter keep
 * two colliders with several touching shapes down to one stay per step. Events hold Refs to
 * colliders and bodies, which are resolved only at delivery.
 */
#include "platform/physics2d/world_impl.h"

namespace ps {

// Checks the same two objects that deliver() calls: the collider's own and, when it is another,
// its body's. The two must agree, or a stay would be dropped although somebody listens for it.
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
        // Listed once however many of its shapes hear; a second entry would defeat the single-body
        // shortcut in collectStays.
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
    // A pair that began in this step has its enter already. Two shapes touching one collider make
    // two contacts under one key: the first sets stayed, the second stops here.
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
    // A key can be out of date: touching again clears the flag, and a key listed twice finds its
    // pair already erased.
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

  // The second slot is filled only when the body sits on another object, so no listener is called
  // twice.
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
  // The normal handed over points from the other collider towards the listener's own: with a below
  // b and e.normal (0, 1), b gets (0, 1) and a gets (0, -1).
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
  // One pass per kind puts the enters ahead of the stays, whatever the list's order.
  for (Kind k : {Kind::CollisionEnter, Kind::CollisionStay})
    for (const Event& e : collisions)
      if (e.kind == k) deliverBoth(e);
  for (const Event& e : triggers) deliverBoth(e);
}

}  // namespace ps
