/*
 * Turns the ball's entry into a portal's trigger into a jump, with two flags choosing the
 * direction and a Teleport found at or above this object doing the move.
 */
#include "gadgets/teleport_collision.h"

#include "gadgets/teleport.h"
#include "match/names.h"
#include "platform/engine/field_codecs.h"
#include "platform/physics2d/components.h"

namespace ps {

void TeleportCollision::describe(Fields<TeleportCollision>& f) {
  f.doc("A portal of the Teleport on this object or a parent: sends the ball entering it to the other end.");
  f.field("A", &TeleportCollision::A, "This portal is end A: it sends to B.");
  f.field("B", &TeleportCollision::B, "This portal is end B: it sends to A.");
}

void TeleportCollision::OnTriggerEnter2D(Collider2D& other) {
  GameObject& entering = other.gameObject();
  if (!entering.CompareTag(tag::kPlayer)) return;
  // A portal marked as neither end does nothing; one marked as both acts as A, whose flag is
  // tested first.
  if (!A && !B) return;
  auto* pair = gameObject().GetComponentInParent<Teleport>();
  if (!pair) return;
  if (A)
    pair->TeleportAToB(entering);
  else
    pair->TeleportBToA(entering);
}

}  // namespace ps
