/*
 * Latches the first contact with a tagged object, so later touches neither log nor switch the
 * panel on again.
 */
#include "launchers/throw_goal.h"

#include "match/names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/world.h"

namespace ps {

void ThrowGoal::describe(Fields<ThrowGoal>& f) {
  f.doc("The drag-and-throw's goal: the ball touching it scores once and shows the panel.");
  f.field("panel", &ThrowGoal::panel, "Shown when the ball scores.");
}

void ThrowGoal::OnCollisionEnter(const Collision3D& collision) {
  if (scored || !collision.gameObject || !collision.gameObject->CompareTag(tag::kPlayer)) return;
  // Set before the panel is looked at, so a goal without a panel still counts once.
  scored = true;
  gameObject().runtime().log().info("Goal!");
  if (panel) panel->SetActive(true);
}

}  // namespace ps
