#pragma once
// A scene object's body in the 3D world: how it moves and what pushes it.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "platform/engine/component.h"
#include "platform/physics3d/world.h"

class btRigidBody;

namespace ps {

template <class T>
class Fields;
template <class E>
struct EnumNames;  // see field_codecs.h

enum class ForceMode3D { Force, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate };

template <>
struct EnumNames<ForceMode3D> {
  static constexpr std::array<std::pair<ForceMode3D, const char*>, 3> names{
      {{ForceMode3D::Force, "Force"}, {ForceMode3D::Impulse, "Impulse"}, {ForceMode3D::VelocityChange, "VelocityChange"}}};
};
template <>
struct EnumNames<RigidbodyInterpolation> {
  static constexpr std::array<std::pair<RigidbodyInterpolation, const char*>, 2> names{
      {{RigidbodyInterpolation::None, "None"}, {RigidbodyInterpolation::Interpolate, "Interpolate"}}};
};

struct ShapeHolder;

class Rigidbody3D : public Component {
 public:
  static constexpr const char* kName = "Rigidbody3D";
  static void describe(Fields<Rigidbody3D>& f);

  float mass = 1.f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
  float drag = 0.f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;

  Vec3 velocity() const;
  // Wakes the body.
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(Vec3 radiansPerSecond);
  void setUseGravity(bool on);
  // A force acts over the next step, scaled by it; an impulse changes the
  // velocity by impulse / mass at once, a velocity change by itself. Each
  // wakes the body; none does anything while it is not in the world.
  void AddForce(Vec3 force, ForceMode3D mode = ForceMode3D::Force);
  // Asleep: left out of the steps until something wakes it (a touch by a
  // moving body, a velocity change, a force or WakeUp).
  bool IsSleeping() const;
  // Stops the body and puts it to sleep at once.
  void Sleep();
  void WakeUp();

  // The colliders whose shapes move with this body, in the order they went live.
  const std::vector<Collider3D*>& attachedColliders() const;

  void onLive() override;
  void onNotLive() override;
  Rigidbody3D();
  ~Rigidbody3D() override;

 private:
  friend class Physics3D;
  friend struct Physics3D::World;
  friend class Collider3D;
  friend struct ShapeHolder;
  struct Applied {
    float mass, drag, angularDrag;
    bool useGravity, isKinematic, freezeRotation;
    // Bit for bit: a field left at NaN is then no change every step.
    bool operator==(const Applied& o) const {
      auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
      return bits(mass) == bits(o.mass) && bits(drag) == bits(o.drag) && bits(angularDrag) == bits(o.angularDrag) &&
             useGravity == o.useGravity && isKinematic == o.isKinematic && freezeRotation == o.freezeRotation;
    }
  };
  Applied wanted() const { return {mass, drag, angularDrag, useGravity, isKinematic, freezeRotation}; }
  void applyFieldsIfChanged() {
    if (holder_ && !(wanted() == applied_)) applyFields();
  }
  void applyFields();
  btRigidBody* body() const;

  Physics3D* physics_ = nullptr;  // set while in the world
  int liveSlot_ = -1;
  std::unique_ptr<ShapeHolder> holder_;
  Applied applied_{};
  uint64_t syncedPose_ = ~0ull;  // the transform version the body last matched
  // The pose last written to the transform after a step, and the one before
  // it, for interpolation.
  Vec3 writtenPosition_{NAN, NAN, NAN};
  Quat writtenRotation_{NAN, NAN, NAN, NAN};
  Vec3 previousPosition_;
  Quat previousRotation_;
  Vec3 stepStartVelocity_;  // as the step that is under way began
  // Velocities kept while there is no body.
  Vec3 velocity_, angularVelocity_;
};

}  // namespace ps
