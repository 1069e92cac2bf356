#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/vec.h"
#include "platform/engine/engine_system.h"

namespace ps {

class Runtime;
class GameObject;
class Rigidbody3D;
class Collider3D;

struct RaycastHit3D {
  Vec3 point;
  Vec3 normal;  // of the surface hit, facing the ray's origin
  float distance = 0;
  Collider3D* collider = nullptr;
};

struct ContactPoint3D {
  Vec3 point;   // in the world, between the two surfaces
  Vec3 normal;  // away from the other (touched) collider, towards the one that receives the call
};

// What a behaviour learns of a contact. `gameObject`, `collider` and
// `rigidbody` are the other side's (`rigidbody` null for plain scenery). The
// pointers are good for the call only.
struct Collision3D {
  GameObject* gameObject = nullptr;
  Collider3D* collider = nullptr;
  Rigidbody3D* rigidbody = nullptr;
  // The other side's velocity minus this side's, as they were when the step
  // that found the contact began: the speed of the impact.
  Vec3 relativeVelocity;
  std::vector<ContactPoint3D> contacts;
};

// The 3D physics world (Bullet). It takes the same fixed steps as the 2D
// world, each right after the 2D world's. Bodies follow transforms that code
// moved before each step; transforms follow the bodies after it. Contacts
// that begin in a step are collected and handed out after it, to both sides
// (OnCollisionEnter), so a hook may create or destroy objects safely.
//
// The Bullet world is made when the first 3D body or collider goes live and
// dropped when a scene starts with none left, so scenes without 3D physics
// pay nothing for it.
class Physics3D final : public EngineSystem {
 public:
  explicit Physics3D(Runtime& runtime);
  ~Physics3D() override;
  // The 3D physics of a runtime; null when it has none (a plain Runtime).
  static Physics3D* of(Runtime& runtime);

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);

  // The nearest switched-on collider that the ray meets within maxDistance
  // (triggers count), skipping objects on `ignoreLayer`; nothing when it
  // meets none.
  std::optional<RaycastHit3D> raycast(const Ray& ray, float maxDistance, int ignoreLayer = -1) const;

  // Before the next step, what is in the world goes into a new Bullet world,
  // in the order its colliders went live: from then on the world plays as if
  // what came and went before had never been. For a level built anew, so
  // that a throw plays the same whatever levels were played first.
  void restartWorld();

  // Whether a Bullet world exists right now.
  bool hasWorld() const { return world_ != nullptr; }
  // Worlds made since this system was; a new scene with 3D physics makes one.
  int worldsMade() const { return worldsMade_; }

  // One fixed step: bodies catch up with code, the world steps, transforms
  // follow the bodies, then the contacts that began are handed out.
  void step(float dt);

  void sceneEnding() override {}
  void sceneStarting() override;
  void fixedStep(float dt) override { step(dt); }
  // A press picks the nearest 3D collider under the pointer, along the main
  // camera's view, when the world has any.
  std::optional<GameObject*> pointerPressed(Vec2 screenPoint) override;
  // Bodies that interpolate are drawn between their last two steps.
  void frameEnded() override;

  // Time spent inside Bullet's own step since the last reset, for benchmarks:
  // counted only while `timingWorldStep` is set, as reading the clock twice
  // a step is no small part of a cheap frame.
  bool timingWorldStep = false;
  double worldStepSeconds = 0;

  Runtime& runtime() { return runtime_; }

  // The world's inside, for the physics components; made on first use.
  struct World;
  World& world();
  World* worldIfAny() const { return world_.get(); }

 private:
  Runtime& runtime_;
  Vec3 gravity_{0, -9.81f, 0};
  std::unique_ptr<World> world_;
  int worldsMade_ = 0;
  bool restartAsked_ = false;
  // The fixed-step clock's remainder, mirrored for interpolation.
  double sinceStep_ = 0;
  int stepsThisFrame_ = 0;
  long restartedInFrame_ = -1;
};

}  // namespace ps
