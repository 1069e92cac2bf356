#pragma once
#include <memory>
#include <vector>

#include "core/vec.h"

class b2World;

namespace ps {

class Runtime;
class GameObject;

// The 2D physics world (Box2D). Contacts and trigger events found during a
// step are collected and handed to the behaviours after the step, so a hook
// may create or destroy objects safely.
class Physics2D {
 public:
  explicit Physics2D(Runtime& runtime);
  ~Physics2D();

  Vec2 gravity() const;
  void setGravity(Vec2 g);
  // 3D gravity as the 2D preview reads it; the 3D world owns the real one.
  Vec3 gravity3d = {0, -9.81f, 0};

  // One fixed step: bodies follow transforms that code moved, the world steps,
  // transforms follow the bodies, then the collected events are dispatched.
  void step(float dt);
  // The topmost object whose collider contains the point, skipping objects on
  // `ignoreLayer`; null when there is none.
  GameObject* pick(Vec2 worldPoint, int ignoreLayer = 2) const;

  b2World& world();
  Runtime& runtime() { return runtime_; }

  struct Impl;
  Impl& impl() { return *impl_; }

  // Time spent inside Box2D's own step since the last reset, for benchmarks.
  double worldStepSeconds = 0;

 private:
  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ps
