/*
 * Starts a polling coroutine at each enabling, which ends once it has switched off or removed the
 * object.
 */
#include "effects/part_auto_destroy.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/render/drawing_components.h"

namespace ps {

namespace {
constexpr float kCheckInterval = 0.5f;  // seconds
}

void PartAutoDestroy::describe(Fields<PartAutoDestroy>& f) {
  f.doc("Removes its object once its ParticleSystem and those of its children have no live particles, checked "
        "every 0.5 s from each enabling.");
  f.field("OnlyDeactivate", &PartAutoDestroy::OnlyDeactivate, "Deactivate the object instead of removing it.");
}

void PartAutoDestroy::OnEnable() { StartCoroutine(CheckIfAlive()); }

Routine PartAutoDestroy::CheckIfAlive() {
  for (;;) {
    // The wait comes before the first look, so an effect has half a second to emit before it can
    // be judged dead.
    co_await WaitForSeconds{kCheckInterval};
    // Looked up afresh after each wait; without a particle system the watch ends and the object
    // stays.
    const ParticleSystem* particles = gameObject().GetComponent<ParticleSystem>();
    if (!particles) co_return;
    if (particles->IsAlive(true)) continue;
    if (OnlyDeactivate)
      gameObject().SetActive(false);
    else
      gameObject().runtime().Destroy(&gameObject());
    co_return;
  }
}

}  // namespace ps
