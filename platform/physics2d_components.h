#pragma once
// The parts of a scene object that take part in 2D physics.
#include <array>
#include <vector>

#include "core/component.h"
#include "core/object.h"
#include "core/vec.h"

class b2Body;
class b2Fixture;
class b2Joint;

namespace ps {

template <class T>
class Fields;
class GameObject;
class Physics2D;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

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
  // velocity at once.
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
  friend class Collider2D;
  b2Body* body_ = nullptr;
  uint64_t syncedPose_ = ~0ull;  // the transform version this body last matched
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
  // Rebuilds the shapes after a change of size, offset or trigger flag.
  void refresh();

  void onLive() override;
  void onNotLive() override;
  ~Collider2D() override;

 protected:
  // Appends the shapes in the body's frame; `toBody` maps collider-local
  // points into it and `scale` is the object's world scale.
  struct Placement {
    Vec2 origin;
    float angle;  // radians
    Vec2 scale;
    Vec2 apply(Vec2 local) const;
  };
  virtual void makeShapes(b2Body& body, const Placement& toBody) = 0;
  b2Fixture* addFixture(b2Body& body, const void* shape);

 private:
  friend class Physics2D;
  void attach();
  void detach();
  std::vector<b2Fixture*> fixtures_;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigid body
  Ref<Rigidbody2D> attachedTo_;
  uint64_t syncedPose_ = ~0ull;
};

class CircleCollider2D : public Collider2D {
 public:
  static constexpr const char* kName = "CircleCollider2D";
  static void describe(Fields<CircleCollider2D>& f);
  float radius = 0.5f;
  void setRadius(float r) { radius = r, refresh(); }

 protected:
  void makeShapes(b2Body& body, const Placement& toBody) override;
};

class BoxCollider2D : public Collider2D {
 public:
  static constexpr const char* kName = "BoxCollider2D";
  static void describe(Fields<BoxCollider2D>& f);
  Vec2 size{1, 1};
  void setSize(Vec2 s) { size = s, refresh(); }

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

 protected:
  void makeShapes(b2Body& body, const Placement& toBody) override;
};

// Joints tie this object's body to `connectedBody` (or to a fixed point in the
// world when there is none). Switching a joint off removes it from the world
// until it is switched on again.
class Joint2D : public Component {
 public:
  static constexpr const char* kName = "Joint2D";
  static void describe(Fields<Joint2D>& f);

  Ref<Rigidbody2D> connectedBody;
  Vec2 anchor{};           // in this body's local space
  Vec2 connectedAnchor{};  // in the connected body's local space, or the world
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;

  b2Joint* joint() const { return joint_; }
  void onLive() override;
  void onNotLive() override;
  ~Joint2D() override;

 protected:
  virtual b2Joint* make(b2Body& self, b2Body& other, Vec2 worldAnchor, Vec2 worldConnected) = 0;
  void rebuild();

 private:
  friend class Physics2D;
  b2Joint* joint_ = nullptr;
  b2Body* ground_ = nullptr;
};

class SpringJoint2D : public Joint2D {
 public:
  static constexpr const char* kName = "SpringJoint2D";
  static void describe(Fields<SpringJoint2D>& f);
  float distance = 0.005f;
  bool autoConfigureDistance = false;
  float dampingRatio = 0.f;
  float frequency = 1.f;  // Hz

 protected:
  b2Joint* make(b2Body& self, b2Body& other, Vec2 worldAnchor, Vec2 worldConnected) override;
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
  b2Joint* make(b2Body& self, b2Body& other, Vec2 worldAnchor, Vec2 worldConnected) override;
};

class FixedJoint2D : public Joint2D {
 public:
  static constexpr const char* kName = "FixedJoint2D";
  static void describe(Fields<FixedJoint2D>& f);
  float dampingRatio = 0.f;
  float frequency = 0.f;  // 0: rigid

 protected:
  b2Joint* make(b2Body& self, b2Body& other, Vec2 worldAnchor, Vec2 worldConnected) override;
};

// A force zone: pushes the bodies inside this object's trigger collider
// (marked usedByEffector) along a fixed direction.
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
  Falloff falloff = Falloff::Constant;
  float distanceScale = 1.f;
  float drag = 0.f;
};

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // from the other collider towards this one
};

// What a behaviour learns of a contact. `collider` and `gameObject` are the
// other side; `otherCollider` is this object's own.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Vec2 relativeVelocity{};  // of the other side, at the moment of impact
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;
  const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
};

}  // namespace ps
