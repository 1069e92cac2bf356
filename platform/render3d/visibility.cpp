#include "platform/render3d/visibility.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/render/drawn_kinds.h"

namespace ps {
namespace {

bool listens(const GameObject& o) {
  for (const auto& c : o.components())
    if (c->type().hooks & kBecameInvisible) return true;
  return false;
}

}  // namespace

VisibilityWatch* VisibilityWatch::of(Runtime& runtime) { return runtime.findSystem<VisibilityWatch>(); }

void VisibilityWatch::frameEnded() {
  // Most scenes have nobody to tell; and a listener that comes later starts
  // from what it sees then.
  if (!runtime_.anyLiveWithHook(kBecameInvisible)) {
    seen_.clear();
    return;
  }
  // Without a main camera nothing is in view.
  const Camera* cam = runtime_.mainCamera();
  inView_.clear();
  // Most drawn parts belong to objects nobody listens on: whether to look is
  // settled once a frame for each object, in a table by its slot rather than
  // a map, as this walks every drawn part.
  if (++look_ == 0) {
    std::fill(looked_.begin(), looked_.end(), Looked{});
    look_ = 1;
  }
  auto look = [&](const Component& part, const DrawnKind& kind) {
    GameObject& o = part.gameObject();
    const ObjectId id = o.id();
    if (id.index >= looked_.size()) looked_.resize(id.index + 1);
    Looked& at = looked_[id.index];
    const uint64_t k = key(id);
    if (at.frame != look_ || at.generation != id.generation) {
      at = {look_, id.generation, seen_.count(k) > 0 || listens(o)};
    }
    if (!at.listening) return;
    if (inView_.count(k)) return;  // one part in view is enough
    if (auto b = kind.bounds(part); b && cam->sees(b->centre, b->radius)) inView_.emplace(k, &o);
  };
  if (!kinds_) kinds_ = DrawnKinds::of(runtime_);
  if (cam && kinds_) {
    for (const DrawnKind& kind : kinds_->all())
      if (kind.bounds)
        for (const Component* part : runtime_.liveComponents(*kind.type)) look(*part, kind);
  }

  left_.clear();
  for (auto it = seen_.begin(); it != seen_.end();) {
    if (!it->second) {
      it = seen_.erase(it);  // destroyed: nothing to tell
    } else if (!inView_.count(it->first)) {
      left_.push_back(it->second);
      it = seen_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [k, o] : inView_) seen_.try_emplace(k, o);

  // Hooks may make and destroy objects; they hear it after the whole look.
  for (const Ref<GameObject>& r : left_)
    if (GameObject* o = r.get(); o && o->activeInHierarchy())
      runtime_.forEachBehaviour(*o, kBecameInvisible, [](Behaviour& b) { b.OnBecameInvisible(); });
}

}  // namespace ps
