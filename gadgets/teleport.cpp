/*
 * Moves an object from one portal to the other and redirects its velocity. The two public calls
 * share one routine and differ only in the order of the portals they pass. That routine places the
 * object, starts the coroutine that switches the portals off and later on again, and then shows
 * the effects and plays the sound.
 */
#include "gadgets/teleport.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/render/drawing_components.h"

namespace ps {

void Teleport::describe(Fields<Teleport>& f) {
  f.doc("A pair of portals: the ball entering one leaves the other at the same speed along that portal's up axis.");
  f.field("A", &Teleport::A, "Portal A: a capsule trigger with TeleportCollision.");
  f.field("B", &Teleport::B, "Portal B: a capsule trigger with TeleportCollision.");
  f.field("disabledTime", &Teleport::disabledTime, "Seconds both portals and the ball's trail stay off after a jump.");
  f.field("teleportOthers", &Teleport::teleportOthers, "Unused: only the ball is sent.");
  f.field("flash", &Teleport::flash, "Effect cloned at both portals on a jump.");
}

void Teleport::TeleportAToB(GameObject& other) { Jump(other, A.get(), B.get()); }

void Teleport::TeleportBToA(GameObject& other) { Jump(other, B.get(), A.get()); }

void Teleport::Jump(GameObject& other, GameObject* from, GameObject* to) {
  auto* rb = other.GetComponent<Rigidbody2D>();
  // Tested before anything is changed, so without a body or an exit the jump does nothing. A
  // missing entry portal only loses its flash.
  if (!rb || !to) return;
  const float speed = rb->velocity().magnitude();
  const Vec3 up = to->transform().rotation().rotate(Vec3{0, 1, 0});
  // Only the speed survives, not the direction of entry. An exit turned a quarter turn
  // counterclockwise has its up axis at (-1, 0), so a ball arriving at speed 5 leaves with
  // velocity (-5, 0).
  rb->setVelocity(Vec2{up.x, up.y} * speed);
  other.transform().setPosition(to->transform().position());
  StartCoroutine(CollisionOnOff(Ref<GameObject>(&other)));
  Announce(from, to);
}

void Teleport::Announce(GameObject* from, GameObject* to) {
  Runtime& rt = gameObject().runtime();
  for (GameObject* portal : {from, to})
    if (portal) rt.Instantiate(flash, portal->transform().position(), Quat::identity());
  if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
}

// The ball is held as a Ref because it may be destroyed during the wait; the test afterwards then
// skips its trail.
Routine Teleport::CollisionOnOff(Ref<GameObject> playerBall) {
  auto* capsuleA = A ? A->GetComponent<CapsuleCollider2D>() : nullptr;
  if (!capsuleA) co_return;
  capsuleA->setEnabled(false);
  auto* capsuleB = B ? B->GetComponent<CapsuleCollider2D>() : nullptr;
  if (!capsuleB) co_return;
  capsuleB->setEnabled(false);
  if (auto* trail = playerBall ? playerBall->GetComponent<TrailRenderer>() : nullptr) trail->setEnabled(false);
  co_await WaitForSeconds{disabledTime};
  // Looked up again: either may have gone while the portals were dead.
  if (A)
    if (auto* c = A->GetComponent<CapsuleCollider2D>()) c->setEnabled(true);
  if (B)
    if (auto* c = B->GetComponent<CapsuleCollider2D>()) c->setEnabled(true);
  if (auto* trail = playerBall ? playerBall->GetComponent<TrailRenderer>() : nullptr) trail->setEnabled(true);
}

}  // namespace ps
