/*
 * Connects the ball's touch to one change on another object. Start puts the target into its
 * waiting state for the modes that need one, OnCollisionEnter2D handles the switch's own side of
 * the press, and Act then carries out the mode on the target. Each step depends on the one before
 * it, so a missing component stops the press where it is found.
 */
#include "gadgets/button_lvl4.h"

#include "gadgets/cannon.h"
#include "gadgets/fan.h"
#include "gadgets/gadget_names.h"
#include "gadgets/triangle_rotator.h"
#include "match/names.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/render/drawing_components.h"

namespace ps {

void ButtonLvl4::describe(Fields<ButtonLvl4>& f) {
  f.doc("A push switch: the ball's first touch changes its picture and acts once on the target, by the first mode set.");
  f.field("off", &ButtonLvl4::off, "The switch's picture once pressed.");
  f.field("target", &ButtonLvl4::target, "The object the switch acts on.");
  f.field("pressed", &ButtonLvl4::pressed, "Set when the ball presses the switch.");
  f.field("animStart", &ButtonLvl4::animStart, "Mode: the target's Animator is held off until the press.");
  f.field("objDisappear", &ButtonLvl4::objDisappear, "Mode: the press destroys the target.");
  f.field("animStop", &ButtonLvl4::animStop,
          "Mode: the press removes the target's Animator, or its TriangleRotator when it has none.");
  f.field("cannonStart", &ButtonLvl4::cannonStart, "Mode: the target's Cannon is held off until the press.");
  f.field("fanStart", &ButtonLvl4::fanStart, "Mode: the target fan is held off until the press.");
  f.field("fanStop", &ButtonLvl4::fanStop, "Mode: the press turns the target fan off.");
  f.field("objAppear", &ButtonLvl4::objAppear, "Mode: the target is inactive until the press.");
  f.field("timeToDisappear", &ButtonLvl4::timeToDisappear, "Unused.");
  f.field("aS", &ButtonLvl4::aS, "The click; the switch's own AudioSource at start.");
}

void ButtonLvl4::Start() {
  if (GameObject* t = target.get()) {
    // Destroying the target, stopping its animation and stopping a fan need nothing held back, so
    // those modes have no branch here.
    if (animStart) {
      if (auto* anim = t->GetComponent<Animator>()) anim->setEnabled(false);
    } else if (cannonStart) {
      if (auto* gun = t->GetComponent<Cannon>()) gun->setEnabled(false);
    } else if (fanStart) {
      switchFan(*t, false);
    } else if (objAppear) {
      t->SetActive(false);
    }
  }
  aS = gameObject().GetComponent<AudioSource>();
}

void ButtonLvl4::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
  if (!other || !other->CompareTag(tag::kPlayer)) return;
  GameObject& self = gameObject();
  auto* look = self.GetComponent<SpriteRenderer>();
  // Leaving here keeps pressed false and the box collider on, so a later touch is handled from the
  // beginning again.
  if (!look) return;
  look->sprite = off;
  pressed = true;
  auto* box = self.GetComponent<BoxCollider2D>();
  if (!box) return;
  // Done before the target is touched, so the box gives no second press even when Act then fails.
  box->setEnabled(false);
  GameObject* t = target.get();
  // The click is heard only if Act succeeds; on failure the new picture and the pressed flag stay.
  if (!t || !Act(*t)) return;
  if (AudioSource* click = aS.get()) click->Play();
}

bool ButtonLvl4::Act(GameObject& on) {
  Runtime& rt = gameObject().runtime();
  // The order of these tests decides which mode wins: with both animStart and objDisappear set,
  // the target is animated and not destroyed. A mode added here that holds its target back also
  // needs a branch in Start.
  if (animStart) {
    auto* anim = on.GetComponent<Animator>();
    if (!anim) return false;
    // Switched on by other means meanwhile: it is asked to travel instead.
    if (anim->enabled()) {
      anim->Play(anim_state::kMovingPlatform);
    } else {
      anim->setEnabled(true);
    }
  } else if (objDisappear) {
    rt.Destroy(&on);
  } else if (animStop) {
    if (auto* anim = on.GetComponent<Animator>()) {
      rt.Destroy(anim);
    } else {
      auto* spin = on.GetComponent<TriangleRotator>();
      if (!spin) return false;
      rt.Destroy(spin);
    }
  } else if (cannonStart) {
    auto* gun = on.GetComponent<Cannon>();
    if (!gun) return false;
    gun->setEnabled(true);
  } else if (fanStart) {
    // False can also come back after part of the fan has switched, since switchFan stops at the
    // first missing part.
    return switchFan(on, true);
  } else if (fanStop) {
    return switchFan(on, false);
  } else if (objAppear) {
    on.SetActive(true);
  }
  // With no mode set, nothing is done to the target, yet this still answers true and the click
  // plays.
  return true;
}

}  // namespace ps
