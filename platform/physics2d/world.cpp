#include "platform/physics2d/world.h"

#include "platform/engine/camera.h"
#include "platform/physics2d/world_impl.h"

namespace ps {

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

// --- Physics2D -----------------------------------------------------------------

Physics2D::Physics2D(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>()) {}

Physics2D::~Physics2D() = default;

Physics2D* Physics2D::of(Runtime& runtime) { return runtime.findSystem<Physics2D>(); }

std::optional<GameObject*> Physics2D::pointerPressed(Vec2 screenPoint) {
  Camera* cam = runtime_.mainCamera();
  // A press on nothing 2D is left to the systems after this one (the 3D world).
  GameObject* hit = cam ? pick(cam->ScreenToWorldPoint(screenPoint).xy()) : nullptr;
  if (!hit) return std::nullopt;
  return hit;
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

uint64_t Physics2D::tag(const Object& o) { return packedId(o.id()); }
ObjectId Physics2D::untag(uint64_t data) {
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
  // A scene with no 2D part (the box-throw mode's) leaves the world empty:
  // nothing to move, to find or to tell.
  if (m.idle()) return;
  m.prepare(dt);
  m.applyEffectors(dt);

  m.inStep = true;
  if (timingWorldStep) {
    auto start = std::chrono::steady_clock::now();
    m.world.Step(dt, 8, 3);
    worldStepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } else {
    m.world.Step(dt, 8, 3);
  }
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
