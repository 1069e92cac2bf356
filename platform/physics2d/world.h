#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/engine_names.h"
#include "platform/engine/engine_system.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;

namespace ps {

class Runtime;
class Component;
class GameObject;
class Rigidbody2D;
class Collider2D;
class Joint2D;

// The 2D physics world (Box2D). Contacts and trigger events found during a
// step are collected and handed to the behaviours after the step, so a hook
// may create or destroy objects safely.
//
// What a behaviour receives after each fixed step, in this order:
//   OnCollisionEnter2D  to both sides, in the step two colliders first touch;
//   OnCollisionStay2D   to both sides, once per step from the next step on;
//   OnTriggerEnter2D / OnTriggerExit2D to both sides, in the order they
//                       happened (an exit caused between steps, by switching a
//                       collider or its object off, comes after the next step).
// Several shapes of the same two colliders (a capsule) count as one contact.
// The behaviours of the collider's object get them, and those of its
// rigid body's object when that is another one; a switched-off behaviour
// still does, an inactive object does not. Events whose collider has been
// destroyed by then are dropped.
class Physics2D final : public EngineSystem {
 public:
  explicit Physics2D(Runtime& runtime);
  ~Physics2D() override;
  // The 2D physics of a runtime (every runtime made with PlatformRuntime has
  // it); null when it has none (a plain Runtime).
  static Physics2D* of(Runtime& runtime);

  Vec2 gravity() const;
  void setGravity(Vec2 g);
  // 3D gravity as the 2D preview reads it; the 3D world owns the real one.
  Vec3 gravity3d = {0, -9.81f, 0};

  // One fixed step: bodies follow transforms that code moved, the world steps,
  // transforms follow the bodies, then the collected events are dispatched.
  void step(float dt);
  // The topmost object whose collider contains the point, skipping objects on
  // `ignoreLayer`; null when there is none. Topmost is the smallest world z;
  // of equal ones the collider made last. Triggers count.
  GameObject* pick(Vec2 worldPoint, int ignoreLayer = kIgnorePointerLayer) const;

  b2World& world();
  Runtime& runtime() { return runtime_; }
  // A new Box2D world with the same gravity, when nothing lives in the old
  // one, so that a scene plays the same whatever was played before it.
  void startAfresh();

  // The runtime's turns: a fresh world for each scene, the fixed steps, and
  // a press on the screen picks the object under it through the main camera.
  // While the old scene's objects go, what they take out of the world is
  // only noted (see destroyFixture).
  void sceneEnding() override;
  void sceneStarting() override { startAfresh(); }
  void fixedStep(float dt) override { step(dt); }
  std::optional<GameObject*> pointerPressed(Vec2 screenPoint) override;

  struct Impl;
  Impl& impl() { return *impl_; }

  // Time spent inside Box2D's own step since the last reset, for benchmarks:
  // counted only while `timingWorldStep` is set, as reading the clock twice
  // a step is no small part of a cheap frame.
  bool timingWorldStep = false;
  double worldStepSeconds = 0;

  // Bookkeeping for the physics components: which of them are live.
  void addBody(Rigidbody2D& b);
  void removeBody(Rigidbody2D& b);
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void addJoint(Joint2D& j);
  void removeJoint(Joint2D& j);
  const std::vector<Collider2D*>& colliders() const;
  // A collider has made one of its fixtures, or is about to destroy one.
  void addedFixture();
  void removingFixture(b2Fixture& f);
  // Take a shape (removingFixture included), a body or a joint of `owner`
  // out of the world. While a scene is unloaded, those of objects being
  // destroyed are only noted, as Box2D's part is most of a scene's unload:
  // they are carried out in the same order before the world is next used
  // (settle), or never, when nothing is left in the world and it goes whole.
  void destroyFixture(b2Fixture& f, const Component& owner);
  void destroyBody(b2Body& b, const Component& owner);
  void destroyJoint(b2Joint& j, const Component& owner);
  // Carries out what was noted; to be called before the world is read or
  // changed other than through world() or groundBody(), which call it.
  void settle();
  // Makes the joints that wait for a body that has just come into the world.
  void rebuildWaitingJoints();
  // A live joint has none in the world for now.
  void jointWaits(Joint2D& j);
  // Joints without a connected body hang on this static body at the origin.
  b2Body& groundBody();
  // Box2D user data that names an engine object without pointing at it.
  static uint64_t tag(const Object& o);
  static ObjectId untag(uint64_t data);

 private:
  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ps
