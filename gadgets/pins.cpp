#include "gadgets/pins.h"

#include "gadgets/circular_motion.h"
#include "match/game_manager_new.h"
#include "match/names.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/render/drawing_components.h"

namespace ps {

void Pins::describe(Fields<Pins>& f) {
  f.doc("A pin: knocked by the ball, a hard enough contact or the \"Down\" zone; then counted out and faded.");
  f.field("minForce", &Pins::minForce, "Relative contact speed at or above which any contact knocks the pin.");
  f.field("particles", &Pins::particles, "Burst cloned at the contact point of a knock.");
  f.field("hinged", &Pins::hinged, "Hangs from its parent by its own hinge joint.");
  f.field("chained", &Pins::chained, "Hangs on a chain by its own hinge joint.");
  f.field("teleport", &Pins::teleport, "Jumps between its start place and teleportB.");
  f.field("movingPlatform", &Pins::movingPlatform, "Rides a moving platform (its parent).");
  f.field("teleportB", &Pins::teleportB, "Second place of a teleporting pin, as a local position.");
  f.field("teleportInterval", &Pins::teleportInterval, "Seconds before the first jump and between jumps.");
  f.field("teleportParticles", &Pins::teleportParticles, "Effect cloned at both places on every jump.");
  f.field("fadeAfter", &Pins::fadeAfter, "Seconds a knocked pin stays in the hit colour before it fades.");
  f.field("shatter", &Pins::shatter, "Shatter sounds; one is picked at random per knock.");
  f.method("Teleport", &Pins::Teleport);
  f.method("ColorChange", &Pins::ColorChange);
  f.method("ColorChangeHingedParent", &Pins::ColorChangeHingedParent);
}

void Pins::Start() {
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  sr = self.GetComponent<SpriteRenderer>();
  hingeJointHolder = self.GetComponent<HingeJoint2D>();
  GameObject* referee = rt.FindWithTag(tag::kGameManager);
  if (!referee) return;
  gm = referee->GetComponent<GameManagerNew>();
  if (!gm) return;
  gm->noOfPins += 1;
  if (teleport) {
    teleportA = self.transform().localPosition();
    teleportPos = 0;
    InvokeRepeating("Teleport", teleportInterval, teleportInterval);
  }
  aS = self.GetComponent<AudioSource>();
}

void Pins::Update() {
  SpriteRenderer* look = sr.get();
  if (!look) return;
  const bool hit = look->color == hitColor;
  if (hit && checkGm) {
    // However many knocks landed since the last frame, the pin counts out once.
    checkGm = false;
    teleport = false;
    if (gm) gm->noOfPins -= 1;
  }
  if (hit) {
    dead = true;
    // One fade sequence per frame spent in the hit colour: the fade has as
    // many steps as the pin stayed red for frames, which is what lets it
    // arrive at transparent black and be removed.
    StartCoroutine(FadeAway());
  }
}

Routine Pins::FadeAway() {
  co_await WaitForSeconds{fadeAfter};
  SpriteRenderer* look = sr.get();
  if (!look) co_return;
  Runtime& rt = gameObject().runtime();
  look->color = Color::lerp(look->color, Color::clear(), fadeSpeed * rt.time().deltaTime);
  if (look->color == Color::clear()) rt.Destroy(&gameObject());
}

void Pins::Teleport() {
  if (!teleport) return;
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  // The effect marks both places; the two places are local positions but
  // the effect is placed at the same numbers in the world.
  if (!rt.Instantiate(teleportParticles, teleportA, Quat::identity())) return;
  rt.Instantiate(teleportParticles, teleportB, Quat::identity());
  if (teleportPos == 1) {
    rt.log().info("Teleporting");
    self.transform().setLocalPosition(teleportA);
    teleportPos = 0;
  } else if (teleportPos == 0) {
    rt.log().info("Teleporting");
    self.transform().setLocalPosition(teleportB);
    teleportPos = 1;
  }
}

void Pins::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
  // The ball knocks a pin at any speed; anything else must strike hard
  // enough. A hard hit by the ball passes both tests.
  if (other && other->CompareTag(tag::kPlayer) && !dead) {
    Knock();
    KnockEffect(collision);
  }
  if (collision.relativeVelocity.magnitude() >= minForce && !dead) {
    Knock();
    KnockEffect(collision);
  }
}

void Pins::Knock() {
  if (hinged && hingeJointHolder) {
    ColorChangeHingedParent();
  } else if (chained) {
    ColorChange();
    // Off the chain: it falls.
    gameObject().runtime().Destroy(gameObject().GetComponent<HingeJoint2D>());
  } else {
    ColorChange();
    // A knocked pin stops riding its platform.
    if (movingPlatform) gameObject().setParent(nullptr, true);
  }
}

void Pins::KnockEffect(const Collision2D& collision) {
  Runtime& rt = gameObject().runtime();
  if (!particles || collision.contactCount < 1) return;
  const Vec2 at = collision.GetContact(0).point;
  rt.Instantiate(particles, Vec3{at.x, at.y, 0.f}, Quat::identity());
  if (shatter.empty() || !aS) return;
  aS->clip = shatter[static_cast<std::size_t>(rt.random().Range(0, static_cast<int>(shatter.size())))];
  aS->Play();
}

void Pins::OnTriggerEnter2D(Collider2D& other) {
  // Falling into the zone below the level is a silent knock.
  if (other.gameObject().name() == object_name::kDown && !dead) ColorChange();
}

void Pins::ColorChange() {
  if (SpriteRenderer* look = sr.get()) look->color = hitColor;
}

void Pins::ColorChangeHingedParent() {
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  SpriteRenderer* look = sr.get();
  if (!look) return;
  look->color = hitColor;
  if (GameObject* parent = self.parent()) {
    // Levels put the piece that breaks with the pin (a rope, say) second
    // under the holder.
    if (parent->childCount() >= 2) rt.Destroy(parent->child(1));
    if (auto* fixed = parent->GetComponent<FixedJoint2D>()) rt.Destroy(fixed);
  }
  ParentMoving();
  self.setParent(nullptr, true);
  rt.Destroy(self.GetComponent<HingeJoint2D>());
}

void Pins::ParentMoving() {
  // The carrier the pin hung from stops where it is, be it animated or circling.
  Runtime& rt = gameObject().runtime();
  if (auto* animated = gameObject().GetComponentInParent<Animator>()) {
    rt.Destroy(animated);
  } else if (auto* circling = gameObject().GetComponentInParent<CircularMotion>()) {
    rt.Destroy(circling);
  }
}

}  // namespace ps
