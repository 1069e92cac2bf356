#pragma once
// The shapes a scene object collides with, and what a behaviour learns of a contact.
#include <array>
#include <cstdint>
#include <vector>

#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/component.h"
#include "platform/physics2d/body.h"
#include "platform/physics2d/world.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace ps {

template <class T>
class Fields;
class GameObject;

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
  void wakeBodiesUnder(b2Body& body);
  static constexpr float kNoSize = 0.f;
  static constexpr bool kNoFlag = false;
  const float* sizeA_ = &kNoSize;
  const float* sizeB_ = &kNoSize;
  const bool* sizeFlag_ = &kNoFlag;
  Physics2D* physics_ = nullptr;  // set while live
  int liveSlot_ = -1;             // its place among the world's live colliders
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
