#pragma once
// The 3D world's inside, for the physics library's own sources only: the
// Bullet world, the objects it holds for bodies and scenery, and what a step
// collects. physics3d.cpp steps it, physics3d_contacts.cpp finds and hands out
// the contacts that began.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/object.h"
#include "platform/physics3d/bullet_glue.h"
#include "platform/physics3d/collider3d.h"
#include "platform/physics3d/physics3d.h"
#include "platform/physics3d/rigidbody3d.h"

namespace ps {

namespace physics3d_detail {

// The live components of one kind in the order they went live, which is the
// order the world's passes take them in. Leaving is one write; close() takes
// the holes out, keeping the order.
template <class Member>
class LiveList {
 public:
  explicit LiveList(int Member::*slot) : slot_(slot) {}
  void add(Member& m) {
    m.*slot_ = static_cast<int>(members_.size());
    members_.push_back(&m);
  }
  void remove(Member& m) {
    int& slot = m.*slot_;
    if (slot < 0) return;
    members_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
  }
  void close() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (Member* m : members_)
      if (m) m->*slot_ = static_cast<int>(out), members_[out++] = m;
    members_.resize(out);
    holes_ = 0;
  }
  bool empty() const { return members_.size() == holes_; }
  std::size_t size() const { return members_.size(); }
  Member* operator[](std::size_t i) const { return members_[i]; }
  // A member that left since the last close() reads as null.
  const std::vector<Member*>& members() const { return members_; }

 private:
  int Member::*slot_;
  std::vector<Member*> members_;
  std::size_t holes_ = 0;
};

}  // namespace physics3d_detail

// One object in the Bullet world: a body's, or a piece of scenery's (a
// collider without a body, or a trigger), with one compound shape made of
// the shapes of its colliders. Bullet's user pointer on the object leads
// back here; a compound child's index names the collider.
struct ShapeHolder {
  ShapeHolder(Physics3D::World& world, Rigidbody3D* body, const GameObject& frame);
  ~ShapeHolder();

  // Makes the compound again from the members' shapes as they stand now;
  // the object leaves the world and comes back, so Bullet forgets the pairs
  // it had (what touches is found again by the next step, not begun anew).
  void rebuild();
  // The body's fields and the members' surfaces onto the Bullet object.
  void configure();
  void enterWorld();
  void leaveWorld();
  // Where the holder's frame is in the world: the body's object, or the
  // scenery collider's.
  const GameObject& frameObject() const { return *frame; }
  Collider3D* colliderAt(int childIndex) const;

  Physics3D::World& world;
  Rigidbody3D* body;  // null for scenery
  const GameObject* frame;
  bool trigger = false;
  std::unique_ptr<btRigidBody> object;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;                 // the shape while there is no collider
  std::vector<Collider3D*> members;   // in the order they joined
  std::vector<Collider3D*> children;  // compound child i's collider
  bool inWorld = false;
};

struct Physics3D::World {
  explicit World(Vec3 gravity);
  ~World();

  struct Side {
    Ref<Collider3D> collider;
    Ref<Rigidbody3D> body;
    Vec3 velocity;
  };
  // A pair of colliders that began to touch in a step.
  struct Begin {
    Side a, b;
    std::vector<ContactPoint3D> contacts;  // normals towards a
  };
  struct PairKey {
    uint64_t lo, hi;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    std::size_t operator()(const PairKey& k) const {
      return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
    }
  };

  void prepare();
  void writeBack(bool interpolating, float alpha);
  std::vector<Begin> collectBegins();
  void dispatch(const std::vector<Begin>& begins);

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  Vec3 gravity;

  physics3d_detail::LiveList<Rigidbody3D> bodies{&Rigidbody3D::liveSlot_};
  physics3d_detail::LiveList<Collider3D> colliders{&Collider3D::liveSlot_};
  // Pairs of colliders that touched when the last step ended.
  std::unordered_set<PairKey, PairHash> touching;
  std::vector<ShapeHolder*> dirty;                   // scratch for prepare
  std::vector<std::pair<int, Rigidbody3D*>> order;  // scratch for writeBack
};

}  // namespace ps
