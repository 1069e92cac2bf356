#include "platform/physics3d/world.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/world_impl.h"

namespace ps {

using namespace bullet_glue;

Physics3D::World::World(Vec3 g) : gravity(g) { dynamics().setGravity(bt(g)); }

Physics3D::World::~World() = default;

void Physics3D::World::restart() {
  std::vector<ShapeHolder*> held;
  auto keep = [&](ShapeHolder* h) {
    if (h && h->inWorld && std::find(held.begin(), held.end(), h) == held.end()) held.push_back(h);
  };
  colliders.close();
  bodies.close();
  for (Collider3D* c : colliders.members()) keep(c->holder_);
  for (Rigidbody3D* rb : bodies.members()) keep(rb->holder_.get());
  for (ShapeHolder* h : held) h->leaveWorld();
  bullet.reset();  // its pools are the configuration's, and go back there first
  bullet = std::make_unique<Bullet>(configuration);
  bullet->dynamics.setGravity(bt(gravity));
  for (ShapeHolder* h : held) h->enterWorld();
}

// Bodies and shapes catch up with what code did since the last step: fields
// written directly, transforms moved, colliders resized, moved on their body
// or put under another one.
void Physics3D::World::prepare() {
  bodies.close();
  colliders.close();
  for (Rigidbody3D* rb : bodies.members()) {
    rb->applyFieldsIfChanged();
    btRigidBody& b = *rb->holder_->object;
    const Transform& t = rb->gameObject().transform();
    if (uint64_t v = t.poseVersion(); v != rb->syncedPose_) {
      rb->syncedPose_ = v;
      b.setWorldTransform(bt(t.position(), t.rotation()));
      // A kinematic body keeps the pose it had, so the step gives it the
      // speed of the move and it pushes what it meets; anything else jumps.
      if (!rb->isKinematic) b.setInterpolationWorldTransform(b.getWorldTransform());
      b.activate(true);
      rb->writtenPosition_ = rb->previousPosition_ = t.position();
      rb->writtenRotation_ = rb->previousRotation_ = t.rotation();
    }
    rb->stepStartVelocity_ = ps3(b.getLinearVelocity());
  }
  dirty.clear();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    Collider3D* c = colliders[i];
    Rigidbody3D* rb = c->findBody();
    if (!c->holder_ || rb != c->attachedTo_.get() || (!rb && !c->own_) || c->isTrigger != c->built_.trigger) {
      c->attach();
      continue;
    }
    if (!c->signature(rb).near(c->built_)) {
      if (std::find(dirty.begin(), dirty.end(), c->holder_) == dirty.end()) dirty.push_back(c->holder_);
      continue;
    }
    if (c->own_) {
      const Transform& t = c->gameObject().transform();
      if (uint64_t v = t.poseVersion(); v != c->syncedPose_) {
        c->syncedPose_ = v;
        btRigidBody& o = *c->own_->object;
        o.setWorldTransform(bt(t.position(), t.rotation()));
        o.setInterpolationWorldTransform(o.getWorldTransform());
        if (c->own_->inWorld) dynamics().updateSingleAabb(&o);
      }
    }
  }
  for (ShapeHolder* h : dirty) h->rebuild();
}

// Transforms follow the bodies that moved. Parents go first: writing a parent
// moves its children, so a child written before it would end up displaced.
// With `interpolating`, bodies that interpolate are put `alpha` of the way
// from their pose before the last step to their pose after it, and the rest
// are left alone.
void Physics3D::World::writeBack(bool interpolating, float alpha) {
  order.clear();
  int deepest = 0;
  for (Rigidbody3D* rb : bodies.members()) {
    if (!rb || rb->isKinematic) continue;
    const bool smooth = rb->interpolation == RigidbodyInterpolation::Interpolate;
    if (interpolating && !smooth) continue;
    // Moved by code since the step (a hook's teleport): it stays where code
    // put it, and the next step carries the body there.
    if (interpolating && rb->gameObject().transform().poseVersion() != rb->syncedPose_) continue;
    if (!interpolating && !rb->holder_->object->isActive()) {
      // At rest: an interpolating body is drawn where it stopped.
      rb->previousPosition_ = rb->writtenPosition_;
      rb->previousRotation_ = rb->writtenRotation_;
      continue;
    }
    int depth = 0;
    for (const GameObject* o = rb->gameObject().parent(); o; o = o->parent()) ++depth;
    order.emplace_back(depth, rb);
    deepest = std::max(deepest, depth);
  }
  for (int d = 0; d <= deepest; ++d)
    for (auto [depth, rb] : order) {
      if (depth != d) continue;
      Transform& t = rb->gameObject().transform();
      if (interpolating) {
        Vec3 p = rb->previousPosition_ + (rb->writtenPosition_ - rb->previousPosition_) * alpha;
        Quat q = psq(slerp(bt(rb->previousRotation_), bt(rb->writtenRotation_), alpha));
        if (!(p == t.position()) || !(q == t.rotation())) {
          t.setPosition(p);
          t.setRotation(q);
        }
        continue;
      }
      const btTransform& x = rb->holder_->object->getWorldTransform();
      Vec3 p = ps3(x.getOrigin());
      Quat q = psq(x.getRotation());
      rb->previousPosition_ = rb->writtenPosition_;
      rb->previousRotation_ = rb->writtenRotation_;
      rb->writtenPosition_ = p;
      rb->writtenRotation_ = q;
      // The transform may show an in-between pose, drawn since the last step.
      if (p == t.position() && q == t.rotation()) continue;
      t.setPosition(p);
      t.setRotation(q);
    }
  // Versions are taken once all are written, so only code that moves an
  // object later makes its body jump.
  for (auto [depth, rb] : order) rb->syncedPose_ = rb->gameObject().transform().poseVersion();
}

// --- Physics3D -------------------------------------------------------------------

Physics3D::Physics3D(Runtime& runtime) : runtime_(runtime) {}

Physics3D::~Physics3D() = default;

Physics3D* Physics3D::of(Runtime& runtime) { return runtime.findSystem<Physics3D>(); }

Physics3D::World& Physics3D::world() {
  if (!world_) {
    world_ = std::make_unique<World>(gravity_);
    ++worldsMade_;
  }
  return *world_;
}

void Physics3D::restartWorld() { restartAsked_ = world_ != nullptr; }

void Physics3D::setGravity(Vec3 g) {
  gravity_ = g;
  if (!world_) return;
  world_->gravity = g;
  world_->dynamics().setGravity(bt(g));
}

void Physics3D::sceneStarting() {
  sinceStep_ = 0;
  stepsThisFrame_ = 0;
  restartedInFrame_ = runtime_.time().frameCount;
  // Nothing is left in the world: the next scene that needs one makes its own.
  if (world_ && world_->bodies.empty() && world_->colliders.empty()) world_.reset();
}

void Physics3D::step(float dt) {
  ++stepsThisFrame_;
  if (!world_) return;
  World& w = *world_;
  w.prepare();
  if (restartAsked_) {
    restartAsked_ = false;
    w.restart();
  }
  if (timingWorldStep) {
    auto start = std::chrono::steady_clock::now();
    w.dynamics().stepSimulation(dt, 0, dt);
    worldStepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } else {
    w.dynamics().stepSimulation(dt, 0, dt);
  }
  w.writeBack(false, 0);
  // Hooks may switch colliders off or destroy objects; what they change is
  // seen by the next step.
  w.dispatch(w.collectBegins());
}

void Physics3D::frameEnded() {
  // The runtime's fixed-step clock, mirrored: what is left of this frame's
  // time after its steps. A scene load in this frame restarted it.
  const Time& time = runtime_.time();
  if (restartedInFrame_ == time.frameCount)
    sinceStep_ = 0;
  else
    sinceStep_ += time.deltaTime - stepsThisFrame_ * static_cast<double>(time.fixedDeltaTime);
  stepsThisFrame_ = 0;
  sinceStep_ = std::max(sinceStep_, 0.0);
  if (!world_ || !(time.fixedDeltaTime > 0)) return;
  const float alpha = static_cast<float>(std::min(sinceStep_ / time.fixedDeltaTime, 1.0));
  world_->writeBack(true, alpha);
}

std::optional<RaycastHit3D> Physics3D::raycast(const Ray& ray, float maxDistance, int ignoreLayer) const {
  if (!world_) return std::nullopt;
  std::optional<RaycastHit3D> best;
  RaycastHit3D hit;
  for (Collider3D* c : world_->colliders.members())
    if (c && c->gameObject().layer() != ignoreLayer && c->Raycast(ray, hit, maxDistance) &&
        (!best || hit.distance < best->distance))
      best = hit;
  return best;
}

std::optional<GameObject*> Physics3D::pointerPressed(Vec2 screenPoint) {
  if (!world_) return std::nullopt;
  Camera* cam = runtime_.mainCamera();
  if (!cam) return std::nullopt;
  // The camera's own ray: a perspective camera's rays fan out from it, so
  // only this one meets what is drawn under the pointer at every depth.
  const Ray ray = cam->ScreenPointToRay(screenPoint);
  std::optional<RaycastHit3D> hit = raycast(ray, 1e6f, kIgnorePointerLayer);
  if (!hit) return std::nullopt;
  return &hit->collider->gameObject();
}

}  // namespace ps
