#pragma once
// The shapes a scene object collides with in the 3D world.
#include <cstdint>
#include <memory>

#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/component.h"
#include "platform/physics3d/world.h"

class btCollisionShape;

namespace ps {

template <class T>
class Fields;
class Rigidbody3D;
struct ShapeHolder;

// Colliders on a body's object and on its children without a body of their
// own make one shape that moves with the body; a collider without a body
// above it is fixed scenery that follows its transform. Switching the
// component (or its object) off takes it out of the world.
class Collider3D : public Component {
 public:
  static constexpr const char* kName = "Collider3D";
  static void describe(Fields<Collider3D>& f);

  Vec3 center;  // in the object's local space
  float bounciness = 0.f;
  float friction = 0.6f;
  bool isTrigger = false;  // in the world, but nothing bumps into it

  // Tests this collider alone, where its object stands now; one that is
  // switched off is never hit, nor is one the ray starts inside.
  bool Raycast(const Ray& ray, RaycastHit3D& hit, float maxDistance) const;
  // The body this collider moves with; null for scenery.
  Rigidbody3D* attachedRigidbody() const;

  void onLive() override;
  void onNotLive() override;
  Collider3D();
  ~Collider3D() override;

 protected:
  // The shape at the object's world scale, centred on its origin; null when
  // it has no size.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
  // The ray against the shape in the object's unscaled frame (centre at the
  // origin), at the given world scale: the distance along it and the normal.
  virtual bool hitLocal(Vec3 origin, Vec3 direction, Vec3 scale, float& distance, Vec3& normal) const = 0;
  // The fields that size the shape, for noticing changes.
  virtual Vec3 sizeSignature() const = 0;

 private:
  friend class Physics3D;
  friend struct Physics3D::World;
  friend class Rigidbody3D;
  friend struct ShapeHolder;
  struct Signature {
    Vec3 center, size, scale, offset;
    Quat turn;
    float bounciness, friction;
    bool trigger;
    // Alike but for rounding: a child carried by its body stays where it was on it.
    bool near(const Signature& o) const;
  };
  Signature signature(const Rigidbody3D* body) const;
  Rigidbody3D* findBody() const;
  void attach();
  void detach();

  Physics3D* physics_ = nullptr;  // set while live
  int liveSlot_ = -1;
  uint64_t serial_;                   // creation order: who hears a contact first
  ShapeHolder* holder_ = nullptr;     // what its shape is part of
  std::unique_ptr<ShapeHolder> own_;  // scenery and triggers: its own fixed object
  Ref<Rigidbody3D> attachedTo_;
  std::unique_ptr<btCollisionShape> shape_;
  Signature built_{};
  uint64_t syncedPose_ = ~0ull;  // scenery: the transform version its object last matched
};

class BoxCollider3D : public Collider3D {
 public:
  static constexpr const char* kName = "BoxCollider3D";
  static void describe(Fields<BoxCollider3D>& f);
  Vec3 size{1, 1, 1};

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  bool hitLocal(Vec3 origin, Vec3 direction, Vec3 scale, float& distance, Vec3& normal) const override;
  Vec3 sizeSignature() const override { return size; }
};

class SphereCollider3D : public Collider3D {
 public:
  static constexpr const char* kName = "SphereCollider3D";
  static void describe(Fields<SphereCollider3D>& f);
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  bool hitLocal(Vec3 origin, Vec3 direction, Vec3 scale, float& distance, Vec3& normal) const override;
  Vec3 sizeSignature() const override { return {radius, 0, 0}; }
};

}  // namespace ps
