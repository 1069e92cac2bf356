/*
 * Switches a button between a raised and a sunk state, each made of a position, a collider setting
 * and an animator trigger. A collision with the ball sinks it and schedules PushEnable; any press
 * calls the same method sooner. Start has to record both positions before either switch, since
 * they are set nowhere else.
 */
#include "boxmode/push_button_script.h"

#include "boxmode/box_names.h"
#include "platform/animation/animator.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/colliders.h"

namespace ps {

using namespace boxmode;

void PushButtonScript::describe(Fields<PushButtonScript>& f) {
  f.doc("A box-throw push button: sinks when the ball hits it, rises at the next press or 2 s later.");
  f.field("TaskAnim", &PushButtonScript::TaskAnim, "The animator of the object it works: DownTrigger, UpTrigger.");
  f.method("PushEnable", &PushButtonScript::PushEnable);
}

void PushButtonScript::Start() {
  startPos = gameObject().transform().position();
  endPos = startPos + Vec3{0, -0.2f, 0};
}

void PushButtonScript::Update() {
  // Not limited to a sunk button: on a raised one it restores the same position and sets the up
  // trigger again.
  if (gameObject().runtime().input().GetMouseButtonDown()) PushEnable();
}

void PushButtonScript::OnCollisionEnter(const Collision3D& collision) {
  if (!collision.gameObject || collision.gameObject->name() != object_name::kBall) return;
  PushDisable();
  // Runs even when a press has raised the button meanwhile.
  Invoke("PushEnable", kRiseDelay);
}

void PushButtonScript::PushDisable() {
  auto* collider = gameObject().GetComponent<Collider3D>();
  if (!collider) return;
  // With the collider off, the ball cannot hit the sunk button again before PushEnable switches it
  // back on.
  collider->setEnabled(false);
  gameObject().transform().setPosition(endPos);
  if (TaskAnim) TaskAnim->SetTrigger(trigger::kDown);
}

void PushButtonScript::PushEnable() {
  auto* collider = gameObject().GetComponent<Collider3D>();
  if (!collider) return;
  collider->setEnabled(true);
  gameObject().transform().setPosition(startPos);
  if (TaskAnim) TaskAnim->SetTrigger(trigger::kUp);
}

}  // namespace ps
