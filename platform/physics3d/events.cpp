// The contacts that began in a step: found in Bullet's manifolds after it,
// handed to both sides' behaviours.
#include <algorithm>
#include <unordered_map>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/physics3d/world_impl.h"

namespace ps {

using namespace bullet_glue;

namespace {

// Bullet keeps points a little apart in its manifolds, before they touch and
// after they part; nearer than this a pair begins to touch, and it stays
// touching for as long as Bullet keeps any point of it, so that a body that
// rests or rolls on another is not seen to leave and come back.
constexpr float kTouching = 0.01f;

PairKey keyOf(const Collider3D& a, const Collider3D& b) { return PairKey::of(a.id(), b.id()); }

const ShapeHolder* holderOf(const btCollisionObject* o) { return static_cast<const ShapeHolder*>(o->getUserPointer()); }

// Calls the behaviours of `o` that override the contact hook, switched-off
// ones too, as physics calls reach them; the object itself has to be active.
template <class F>
void forEachListener(GameObject& o, F&& f) {
  const auto& cs = o.components();
  const std::size_t n = cs.size();
  for (std::size_t i = 0; i < n && i < cs.size(); ++i) {
    if (!o.activeInHierarchy()) return;
    Component* c = cs[i].get();
    if (c->type().hooks & kCollisionEnter3D) f(static_cast<Behaviour&>(*c));
  }
}

bool before(const PairKey& a, const PairKey& b) { return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi; }

bool sortedHas(const std::vector<PairKey>& keys, const PairKey& key) {
  return std::binary_search(keys.begin(), keys.end(), key, before);
}

}  // namespace

std::vector<Physics3D::World::Begin> Physics3D::World::collectBegins() {
  std::vector<Begin> begins;
  std::vector<PairKey>& now = touchingNow;  // every pair touching after this step, repeats and all
  now.clear();
  std::unordered_map<PairKey, std::size_t, PairHash> begun;  // into begins
  const int manifolds = dispatcher().getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher().getManifoldByIndexInternal(i);
    const ShapeHolder* ha = holderOf(m->getBody0());
    const ShapeHolder* hb = holderOf(m->getBody1());
    if (!ha || !hb || ha->trigger || hb->trigger) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider3D* ca = ha->colliderAt(pt.m_index0);
      Collider3D* cb = hb->colliderAt(pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      const PairKey key = keyOf(*ca, *cb);
      const bool wasTouching = sortedHas(touching, key);
      if (pt.getDistance() > kTouching && !wasTouching) continue;
      now.push_back(key);
      if (wasTouching) continue;  // began in an earlier step
      if (!begun.contains(key)) {
        begun[key] = begins.size();
        auto side = [](Collider3D* c) {
          Rigidbody3D* rb = c->attachedTo_.get();
          return Side{c, rb, rb ? rb->stepStartVelocity_ : Vec3{}};
        };
        begins.push_back({side(ca), side(cb), {}});
      }
      auto it = begun.find(key);
      if (it == begun.end()) continue;
      Begin& b = begins[it->second];
      // Bullet's normal points from the second object to the first.
      Vec3 normal = ps3(pt.m_normalWorldOnB);
      if (b.a.collider.get() != ca) normal = -normal;
      b.contacts.push_back({(ps3(pt.getPositionWorldOnA()) + ps3(pt.getPositionWorldOnB())) * 0.5f, normal});
    }
  }
  std::sort(now.begin(), now.end(), before);
  now.erase(std::unique(now.begin(), now.end()), now.end());
  touching.swap(now);
  return begins;
}

void Physics3D::World::dispatch(const std::vector<Begin>& begins) {
  auto deliver = [](const Begin& e, bool asA) {
    const Side& self = asA ? e.a : e.b;
    const Side& other = asA ? e.b : e.a;
    Collider3D* mine = self.collider.get();
    Collider3D* theirs = other.collider.get();
    if (!mine || !theirs) return;
    Collision3D col;
    col.gameObject = &theirs->gameObject();
    col.collider = theirs;
    col.rigidbody = other.body.get();
    col.relativeVelocity = other.velocity - self.velocity;
    col.contacts = e.contacts;
    if (!asA)
      for (ContactPoint3D& c : col.contacts) c.normal = -c.normal;
    GameObject* targets[2] = {&mine->gameObject(), nullptr};
    if (Rigidbody3D* rb = self.body.get(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
    for (GameObject* o : targets)
      if (o) forEachListener(*o, [&](Behaviour& b) { b.OnCollisionEnter(col); });
  };
  // Of the two sides, the collider made first hears first, whatever order
  // Bullet keeps the pair in.
  for (const Begin& e : begins) {
    const Collider3D* a = e.a.collider.get();
    const Collider3D* b = e.b.collider.get();
    const bool aFirst = !a || !b || a->serial_ < b->serial_;
    deliver(e, aFirst);
    deliver(e, !aFirst);
  }
}

}  // namespace ps
