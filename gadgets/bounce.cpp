/*
 * Answers a contact in a fixed order: spring animation, then for the ball alone the push, then the
 * sound. A missing part ends the reaction at that point, so a pad without an Animator does not
 * push the ball either.
 */
#include "gadgets/bounce.h"

#include "match/names.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"

namespace ps {

namespace {

constexpr const char* kSpringState = "BounceObj";

}  // namespace

void Bounce::describe(Fields<Bounce>& f) {
  f.doc("A bounce pad: springs on any contact and pushes the ball away from its centre.");
  f.field("magnitude", &Bounce::magnitude, "Strength of the force, over one physics step, that throws the ball off.");
  f.field("aS", &Bounce::aS, "Spring sound; found on the pad at start.");
}

void Bounce::Start() { aS = gameObject().GetComponent<AudioSource>(); }

void Bounce::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject& self = gameObject();
  auto* spring = self.GetComponent<Animator>();
  if (!spring) return;
  spring->Play(kSpringState);
  GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag(tag::kPlayer)) return;
  // Straight away from the pad's centre, whichever way the ball came.
  const Vec3 u = (self.transform().position() - other->transform().position()).normalized();
  if (!collision.rigidbody) return;
  // u points from the ball to the pad, hence the minus signs. With the pad at (0, 0) and the ball
  // at (0, 2), u is (0, -1) and the default magnitude gives a force of (0, 2500).
  collision.rigidbody->AddForce(Vec2{-u.x, -u.y} * magnitude);
  if (aS) aS->Play();
}

}  // namespace ps
