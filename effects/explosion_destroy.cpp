#include "effects/explosion_destroy.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"

namespace ps {

namespace {
constexpr float kPushFor = 0.1f;   // seconds the blast acts on bodies
constexpr float kShownFor = 3.f;   // seconds the explosion stays in view
}  // namespace

void ExplosionDestroy::describe(Fields<ExplosionDestroy>& f) {
  f.doc("Removes its object's CircleCollider2D and PointEffector2D 0.1 s after it starts, and the object after 3 s.");
}

void ExplosionDestroy::Start() {
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  // A missing part is simply not removed (Destroy ignores null).
  rt.Destroy(self.GetComponent<CircleCollider2D>(), kPushFor);
  rt.Destroy(self.GetComponent<PointEffector2D>(), kPushFor);
  rt.Destroy(&self, kShownFor);
}

}  // namespace ps
