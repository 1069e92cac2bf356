#pragma once
// Joints between two bodies, or a body and a point in the world.
#include <cstdint>

#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/component.h"
#include "platform/physics2d/body.h"
#include "platform/physics2d/world.h"

class b2Body;
class b2Joint;

namespace ps {

template <class T>
class Fields;

// Joints tie this object's body (its own Rigidbody2D) to `connectedBody` (or
// to a fixed point in the world when there is none). Switching a joint off
// removes it from the world until it is switched on again. A joint waits
// while either body is out of the world and comes back with it; once the
// connected body has been destroyed it stays away.
class Joint2D : public Component {
 public:
  static constexpr const char* kName = "Joint2D";
  static void describe(Fields<Joint2D>& f);

  Ref<Rigidbody2D> connectedBody;
  Vec2 anchor{};           // in this object's local space
  Vec2 connectedAnchor{};  // in the connected object's local space, or the world
  // Computes `connectedAnchor` when the joint is made, so that both anchors
  // are where `anchor` is now.
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;

  b2Joint* joint() const { return joint_; }
  // Makes the joint again from the current fields and poses.
  void rebuild();
  void onLive() override;
  void onNotLive() override;
  ~Joint2D() override;

 protected:
  // Both bodies and the anchors in their own frames. Box2D's body A is the
  // connected one (or the ground), B this object's, so joint angles are this
  // body's turn relative to the connected one.
  struct Anchors {
    b2Body* connected;
    b2Body* self;
    Vec2 localConnected, localSelf;
    float referenceAngle;  // radians, self minus connected
    float length;          // between the two anchors in the world
  };
  virtual b2Joint* make(const Anchors& a) = 0;
  // Pushes fields that may change while the joint exists (motor, limits,
  // spring); called before every step, so cheap when nothing changed.
  virtual void update() {}

 private:
  friend class Physics2D;
  friend struct Physics2D::Impl;
  void destroyJoint();
  Physics2D* physics_ = nullptr;  // set while live
  int liveSlot_ = -1;             // its place among the world's live joints
  int waitSlot_ = -1;             // its place among the joints that may wait for a body
  b2Joint* joint_ = nullptr;
  ObjectId builtWith_{};  // the connected body the joint was made with
};

class SpringJoint2D : public Joint2D {
 public:
  static constexpr const char* kName = "SpringJoint2D";
  static void describe(Fields<SpringJoint2D>& f);
  float distance = 0.005f;
  bool autoConfigureDistance = false;  // takes the distance the anchors have when the joint is made
  float dampingRatio = 0.f;
  float frequency = 1.f;  // Hz; 0 holds the distance rigidly

 protected:
  b2Joint* make(const Anchors& a) override;
  void update() override;

 private:
  // What the joint was last given; the stiffness also follows the masses.
  struct Pushed {
    float distance, frequency, dampingRatio, massA, massB;
    bool operator==(const Pushed&) const = default;
  };
  Pushed wanted(b2Joint& j) const;
  Pushed pushed_{};
};

class HingeJoint2D : public Joint2D {
 public:
  static constexpr const char* kName = "HingeJoint2D";
  static void describe(Fields<HingeJoint2D>& f);
  bool useLimits = false;
  float lowerAngle = 0.f;  // degrees
  float upperAngle = 0.f;
  bool useMotor = false;
  float motorSpeed = 0.f;  // degrees per second
  float maxMotorTorque = 10000.f;

 protected:
  b2Joint* make(const Anchors& a) override;
  void update() override;

 private:
  struct Pushed {
    bool useLimits;
    float lowerAngle, upperAngle;
    bool useMotor;
    float motorSpeed, maxMotorTorque;
    bool operator==(const Pushed&) const = default;
  };
  Pushed wanted() const { return {useLimits, lowerAngle, upperAngle, useMotor, motorSpeed, maxMotorTorque}; }
  Pushed pushed_{};
};

class FixedJoint2D : public Joint2D {
 public:
  static constexpr const char* kName = "FixedJoint2D";
  static void describe(Fields<FixedJoint2D>& f);
  float dampingRatio = 0.f;
  float frequency = 0.f;  // 0: rigid

 protected:
  b2Joint* make(const Anchors& a) override;
  void update() override;

 private:
  // The give also follows the bodies' inertia.
  struct Pushed {
    float frequency, dampingRatio, inertiaA, inertiaB;
    bool operator==(const Pushed&) const = default;
  };
  Pushed wanted(b2Joint& j) const;
  Pushed pushed_{};
};

}  // namespace ps
