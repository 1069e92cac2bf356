#pragma once
// A scene object's body in the 2D world: how it moves and what pushes it.
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/component.h"
#include "platform/physics2d/world.h"

class b2Body;

namespace ps {

template <class T>
class Fields;
class GameObject;
class Physics2D;

class Collider2D;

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
  int liveSlot_ = -1;             // its place among the world's live bodies
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> attached_;  // the colliders whose shapes hang on body_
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

}  // namespace ps
