/*
 * Delays an animation with a coroutine that Start launches and that plays its state once.
 */
#include "gadgets/moving_platform.h"

#include "gadgets/gadget_names.h"
#include "platform/animation/animator.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void MovingPlatform::describe(Fields<MovingPlatform>& f) {
  f.doc("Plays the state MovingPlatform on its object's Animator a while after start.");
  f.field("startAfter", &MovingPlatform::startAfter, "Seconds from start to the travel.");
}

void MovingPlatform::Start() { StartCoroutine(StartAnimation()); }

Routine MovingPlatform::StartAnimation() {
  co_await WaitForSeconds{startAfter};
  // Looked up only after the wait, so an Animator removed in the meantime, as a knocked pin does
  // to its carrier, is skipped.
  if (auto* travel = gameObject().GetComponent<Animator>()) travel->Play(anim_state::kMovingPlatform);
}

}  // namespace ps
