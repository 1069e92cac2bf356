#pragma once
// The 3D world's inside, for the physics library's own sources only: the
// Bullet world, the objects it holds for bodies and scenery, and what a step
// collects. world.cpp steps it, events.cpp finds and hands out the contacts
// that began, shape_holder.cpp keeps a body's or a piece of scenery's shapes.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/live_list.h"
#include "core/object.h"
#include "core/pair_key.h"
#include "platform/physics3d/body.h"
#include "platform/physics3d/colliders.h"
#include "platform/physics3d/glue.h"
#include "platform/physics3d/world.h"

namespace ps {

// One object in the Bullet world: a body's, or a piece of scenery's (a
// collider without a body, or a trigger), with one compound shape made of
// the shapes of its colliders (or the one shape, when that is all). Bullet's
// user pointer on the object leads back here; a compound child's index names
// the collider.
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
  // The collider of a compound child; of a single shape, its only one.
  Collider3D* colliderAt(int childIndex) const;
  // One collider, centred on the object and not turned on it: Bullet gets its shape alone.
  bool single() const;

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

  void prepare();
  void writeBack(bool interpolating, float alpha);
  std::vector<Begin> collectBegins();
  void dispatch(const std::vector<Begin>& begins);

  // Puts what is in the Bullet world into a new one, in the order its
  // colliders went live (see Physics3D::restartWorld).
  void restart();

  // Bullet's side. Its broadphase tree, pair cache and contact list keep the
  // history of what came and went, and that history steers how a contact
  // is solved; a restart starts them afresh. The configuration holds only
  // the memory pools, which are costly to make and order nothing.
  btDefaultCollisionConfiguration configuration;
  struct Bullet {
    explicit Bullet(btDefaultCollisionConfiguration& c)
        : dispatcher(&c), dynamics(&dispatcher, &broadphase, &solver, &c) {}
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
  };
  std::unique_ptr<Bullet> bullet = std::make_unique<Bullet>(configuration);
  btDiscreteDynamicsWorld& dynamics() { return bullet->dynamics; }
  btCollisionDispatcher& dispatcher() { return bullet->dispatcher; }
  Vec3 gravity;

  LiveList<Rigidbody3D> bodies{&Rigidbody3D::liveSlot_};
  LiveList<Collider3D> colliders{&Collider3D::liveSlot_};
  // Pairs of colliders that touched when the last step ended, sorted (see
  // collectBegins): a scene at rest keeps the same pairs from step to step,
  // and two vectors that swap keep their room, where a set would make and
  // free a node for every pair in every step.
  std::vector<PairKey> touching;
  std::vector<PairKey> touchingNow;  // scratch for collectBegins
  std::vector<ShapeHolder*> dirty;                   // scratch for prepare
  std::vector<std::pair<int, Rigidbody3D*>> order;  // scratch for writeBack
};

}  // namespace ps
