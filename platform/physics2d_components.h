#pragma once
// The parts of a scene object that take part in 2D physics.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/object.h"
#include "core/vec.h"
#include "platform/component.h"
#include "platform/physics2d.h"

class b2Body;
class b2Fixture;
class b2Joint;
class b2Shape;

namespace ps {

template <class T>
class Fields;
class GameObject;
class Physics2D;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

template <class E>
struct EnumNames;  // see field_codecs.h
template <>
struct EnumNames<BodyType2D> {
  static constexpr std::array<std::pair<BodyType2D, const char*>, 3> names{
      {{BodyType2D::Dynamic, "Dynamic"}, {BodyType2D::Kinematic, "Kinematic"}, {BodyType2D::Static, "Static"}}};
};
template <>
struct EnumNames<ForceMode2D> {
  static constexpr std::array<std::pair<ForceMode2D, const char*>, 2> names{
      {{ForceMode2D::Force, "Force"}, {ForceMode2D::Impulse, "Impulse"}}};
};

class Rigidbody2D : public Component {
 public:
  static constexpr const char* kName = "Rigidbody2D";
  static void describe(Fields<Rigidbody2D>& f);

  BodyType2D bodyType = BodyType2D::Dynamic;
  float mass = 1.f;
  float gravityScale = 1.f;
  float linearDrag = 0.f;
  float angularDrag = 0.05f;
  bool fixedRotation = false;
  bool continuous = false;  // swept collision for fast bodies such as the ball
  Vec2 initialVelocity{};

  BodyType2D getBodyType() const { return bodyType; }
  void setBodyType(BodyType2D t);
  float getMass() const { return mass; }
  void setMass(float m);
  void setGravityScale(float g);
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  Vec2 position() const;
  float rotation() const;  // degrees
  // A force acts over the next step, scaled by it; an impulse changes the
  // velocity at once. Torque is in newton metres (radians, as Box2D has it).
  // They do nothing while the body is not in the world.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Kinematic bodies travel there during the next step (pushing what they
  // meet); other bodies are placed there at once.
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);
  bool IsSleeping() const;
  void WakeUp();

  b2Body* body() const { return body_; }
  void onLive() override;
  void onNotLive() override;
  ~Rigidbody2D() override;

 private:
  friend class Physics2D;
  friend struct Physics2D::Impl;
  friend class Collider2D;
  // The fields as the body last took them; fields written directly are
  // noticed before the body is next used.
  struct Applied {
    BodyType2D bodyType;
    float mass, gravityScale, linearDrag, angularDrag;
    bool fixedRotation, continuous;
    // Bit for bit, which is also cheaper than float comparisons: a field
    // left at NaN then is no change every step.
    bool operator==(const Applied& o) const {
      auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
      return ((static_cast<uint32_t>(bodyType) ^ static_cast<uint32_t>(o.bodyType)) | (bits(mass) ^ bits(o.mass)) |
              (bits(gravityScale) ^ bits(o.gravityScale)) | (bits(linearDrag) ^ bits(o.linearDrag)) |
              (bits(angularDrag) ^ bits(o.angularDrag)) | static_cast<uint32_t>(fixedRotation != o.fixedRotation) |
              static_cast<uint32_t>(continuous != o.continuous)) == 0;
    }
  };
  Applied wanted() const { return {bodyType, mass, gravityScale, linearDrag, angularDrag, fixedRotation, continuous}; }
  b2Body* current();  // the body with the fields applied, or null
  // Cheap when nothing changed, as in most steps.
  void applyFieldsIfChanged() {
    if (body_ && !(wanted() == applied_)) applyFields();
  }
  void applyFields();
  void applyMass();
  void destroyBody(bool reattachColliders);

  Physics2D* physics_ = nullptr;  // set while the body is in the world
  b2Body* body_ = nullptr;
  uint64_t syncedPose_ = ~0ull;  // the transform version this body last matched
  Vec2 writtenPosition_{NAN, NAN};  // the pose last written back to the transform
  float writtenAngle_ = NAN;
  uint64_t teleportedIn_ = 0;    // the catch-up (Physics2D's prepare) in which it last jumped to its transform
  Applied applied_{};
  // Velocity kept while there is no body.
  Vec2 velocity_{};
  float angularVelocity_ = 0;  // radians per second
  bool velocitySet_ = false;
  // A kinematic move under way during the next step.
  bool moving_ = false, turning_ = false;
  bool sweeping_ = false;  // carried to where its transform was moved during this step
  Vec2 sweepVelocity_{};   // its own velocity, given back after the step
  float sweepSpin_ = 0;
  Vec2 moveTarget_{};
  float turnTarget_ = 0;  // radians
};

class Collider2D : public Component {
 public:
  static constexpr const char* kName = "Collider2D";
  static void describe(Fields<Collider2D>& f);

  bool isTrigger = false;
  Vec2 offset{};
  float density = 1.f;
  float friction = 0.4f;
  float bounciness = 0.f;
  bool usedByEffector = false;

  // The body this collider moves with: its own object's or the nearest
  // parent's; null for a collider on plain scenery.
  Rigidbody2D* attachedRigidbody() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // Rebuilds the shapes after a change of size, offset or trigger flag. Field
  // changes are also noticed at the next step; touching stays touching
  // across a rebuild, without a new enter.
  void refresh();

  void onLive() override;
  void onNotLive() override;
  Collider2D();
  ~Collider2D() override;

 protected:
  // Appends the shapes in the body's frame; `toBody` maps collider-local
  // points into it and `scale` is the object's world scale.
  struct Placement {
    Vec2 origin;
    float angle = 0;  // radians
    Vec2 scale{1, 1};
    Vec2 apply(Vec2 local) const;         // scales, turns and moves
    Vec2 applyScaled(Vec2 scaled) const;  // turns and moves a point already scaled
    bool near(const Placement& o) const;
  };
  virtual void makeShapes(b2Body& body, const Placement& toBody) = 0;
  // Each kind of collider names the fields its shapes are sized by, once, in
  // its constructor: a change to them is then noticed without asking it.
  void sizedBy(const float* a, const float* b = &kNoSize, const bool* flag = &kNoFlag) {
    sizeA_ = a, sizeB_ = b, sizeFlag_ = flag;
  }
  b2Fixture* addFixture(b2Body& body, const b2Shape& shape);

 private:
  friend class Physics2D;
  friend struct Physics2D::Impl;
  friend class Rigidbody2D;
  using Signature = std::array<float, 9>;
  Signature signature() const;
  // Bit for bit, which is also cheaper than float comparisons: a field left
  // at NaN then is no change every step. Asked of every collider before
  // every step.
  bool changedSinceBuilt() const {
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    const Signature& b = built_;
    return ((bits(isTrigger ? 1.f : 0.f) ^ bits(b[0])) | (bits(offset.x) ^ bits(b[1])) | (bits(offset.y) ^ bits(b[2])) |
            (bits(density) ^ bits(b[3])) | (bits(friction) ^ bits(b[4])) | (bits(bounciness) ^ bits(b[5])) |
            (bits(*sizeA_) ^ bits(b[6])) | (bits(*sizeB_) ^ bits(b[7])) | (bits(*sizeFlag_ ? 1.f : 0.f) ^ bits(b[8]))) != 0;
  }
  Placement placementFor(const Rigidbody2D* rb) const;
  Rigidbody2D* findBody() const;
  void attach();
  void detach();
  static constexpr float kNoSize = 0.f;
  static constexpr bool kNoFlag = false;
  const float* sizeA_ = &kNoSize;
  const float* sizeB_ = &kNoSize;
  const bool* sizeFlag_ = &kNoFlag;
  Physics2D* physics_ = nullptr;  // set while live
  std::vector<b2Fixture*> fixtures_;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigid body
  Ref<Rigidbody2D> attachedTo_;
  uint64_t syncedPose_ = ~0ull;  // own body: the object's pose version; else the pose relative to the body
  Placement placed_{};
  Signature built_{};
  uint64_t serial_;  // creation order, for picking
};

class CircleCollider2D : public Collider2D {
 public:
  static constexpr const char* kName = "CircleCollider2D";
  static void describe(Fields<CircleCollider2D>& f);
  float radius = 0.5f;
  void setRadius(float r) { radius = r, refresh(); }
  CircleCollider2D() { sizedBy(&radius); }

 protected:
  void makeShapes(b2Body& body, const Placement& toBody) override;
};

class BoxCollider2D : public Collider2D {
 public:
  static constexpr const char* kName = "BoxCollider2D";
  static void describe(Fields<BoxCollider2D>& f);
  Vec2 size{1, 1};
  void setSize(Vec2 s) { size = s, refresh(); }
  BoxCollider2D() { sizedBy(&size.x, &size.y); }

 protected:
  void makeShapes(b2Body& body, const Placement& toBody) override;
};

// A stadium: a box with round ends, made of several shapes that still count
// as one collider.
class CapsuleCollider2D : public Collider2D {
 public:
  static constexpr const char* kName = "CapsuleCollider2D";
  static void describe(Fields<CapsuleCollider2D>& f);
  Vec2 size{0.5f, 1.f};
  bool horizontal = false;
  void setSize(Vec2 s) { size = s, refresh(); }
  CapsuleCollider2D() { sizedBy(&size.x, &size.y, &horizontal); }

 protected:
  void makeShapes(b2Body& body, const Placement& toBody) override;
};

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

// A force zone: pushes the bodies inside this object's trigger collider
// (marked usedByEffector) along a fixed direction. Drag slows them by that
// fraction of their speed per second.
class AreaEffector2D : public Component {
 public:
  static constexpr const char* kName = "AreaEffector2D";
  static void describe(Fields<AreaEffector2D>& f);
  float forceAngle = 0.f;  // degrees
  bool useGlobalAngle = false;
  float forceMagnitude = 0.f;
  float drag = 0.f;
};

// Pulls (negative magnitude) or pushes the bodies inside this object's
// trigger collider towards or away from the object's position.
class PointEffector2D : public Component {
 public:
  static constexpr const char* kName = "PointEffector2D";
  static void describe(Fields<PointEffector2D>& f);
  enum class Falloff { Constant, InverseLinear, InverseSquared };
  float forceMagnitude = 0.f;
  Falloff falloff = Falloff::Constant;  // by distance times distanceScale
  float distanceScale = 1.f;
  float drag = 0.f;
};

template <>
struct EnumNames<PointEffector2D::Falloff> {
  static constexpr std::array<std::pair<PointEffector2D::Falloff, const char*>, 3> names{
      {{PointEffector2D::Falloff::Constant, "Constant"},
       {PointEffector2D::Falloff::InverseLinear, "InverseLinear"},
       {PointEffector2D::Falloff::InverseSquared, "InverseSquared"}}};
};

struct ContactPoint2D {
  Vec2 point;   // in the world, between the two surfaces
  Vec2 normal;  // from the other collider towards this one
};

// What a behaviour learns of a contact. `collider`, `rigidbody` and
// `gameObject` are the other side; `otherCollider` is this object's own. The
// pointers are good for the call only.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null for plain scenery
  GameObject* gameObject = nullptr;
  // Velocity of the other side's surface minus this side's, both taken at the
  // middle of the contact points (spin included). On enter it is the speed
  // of the impact, before the solver has pushed the bodies apart; on stay
  // the present one.
  Vec2 relativeVelocity{};
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;
  const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
};

}  // namespace ps
