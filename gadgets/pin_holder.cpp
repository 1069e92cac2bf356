#include "gadgets/pin_holder.h"

#include "gadgets/circular_motion.h"
#include "gadgets/pins.h"
#include "match/names.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/render/drawing_components.h"

namespace ps {

void PinHolder::describe(Fields<PinHolder>& f) {
  f.doc("Holds its first child, a hinged pin, in the air until the ball or a hard hit breaks it loose.");
  f.field("particles", &PinHolder::particles, "Effect cloned at the contact point when the holder breaks loose.");
  f.field("minVelocity", &PinHolder::minVelocity, "Relative contact speed above which anything breaks the holder loose.");
  f.field("moving", &PinHolder::moving, "Travels by an Animator on this object, removed when it breaks loose.");
  f.field("circular", &PinHolder::circular, "Travels by a CircularMotion on this object, removed when it breaks loose.");
}

void PinHolder::Start() {
  rb = gameObject().GetComponent<Rigidbody2D>();
  aS = gameObject().GetComponentInChildren<AudioSource>();
}

void PinHolder::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
  // The ball breaks it at any speed, anything else only when it strikes hard.
  // A hard hit by the ball passes both; the joint's removal waits for the end
  // of the frame, so the second pass bursts and sounds again.
  if (other && other->CompareTag(tag::kPlayer))
    if (!BreakLoose(collision)) return;
  if (collision.relativeVelocity.magnitude() > minVelocity) BreakLoose(collision);
}

bool PinHolder::BreakLoose(const Collision2D& collision) {
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  if (auto* fixed = self.GetComponent<FixedJoint2D>()) {
    rt.Destroy(fixed);
    if (collision.contactCount > 0) {
      const Vec2 at = collision.GetContact(0).point;
      rt.Instantiate(particles, Vec3{at.x, at.y, 0.f}, Quat::identity());
    }
    if (!aS) return false;
    aS->Play();
  }
  if (self.childCount() >= 2) {
    // The second child is the link to the pin; the pin takes it down with it.
    Pins* pin = self.child(0)->GetComponent<Pins>();
    if (!pin) return false;
    pin->ColorChangeHingedParent();
    self.detachChildren();
  }
  Movement();
  return true;
}

void PinHolder::Movement() {
  Runtime& rt = gameObject().runtime();
  if (moving) {
    rt.Destroy(gameObject().GetComponent<Animator>());
  } else if (circular) {
    rt.Destroy(gameObject().GetComponent<CircularMotion>());
  }
}

}  // namespace ps
