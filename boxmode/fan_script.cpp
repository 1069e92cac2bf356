/*
 * Spins the fan each frame and, at each physics step, starts a kick coroutine if the thrower's
 * current ball is in the air column. The column is fixed in Start from the fan's position then, so
 * moving the fan later moves the air effect but not the column.
 */
#include "boxmode/fan_script.h"

#include "boxmode/object_throw_script.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/body.h"

namespace ps {

void FanScript::describe(Fields<FanScript>& f) {
  f.doc("Box-throw fan: kicks the thrown ball upwards while it is in the air column above the fan's start.");
  f.field("rotationsPerMinute", &FanScript::rotationsPerMinute, "Full turns a minute of the fan about its z axis.");
  f.field("FanAirPart", &FanScript::FanAirPart, "The air-stream effect, kept at the fan's position.");
}

void FanScript::Start() {
  // Must precede the two edges computed from it: a fan at x = 4 gets a column from 3 to 4.5.
  offset = 1;
  kickStrength_.setSeed(gameObject().runtime().seed());
  FanInitPos = gameObject().transform().position();
  FanLeftX = FanInitPos.x - offset;
  FanRightX = FanInitPos.x + offset * 0.5f;
}

void FanScript::Update() {
  Transform& t = gameObject().transform();
  const float dt = gameObject().runtime().time().deltaTime;
  // One turn a minute is 6 degrees a second, so 1000 turns a minute over a 0.02 s frame is 120
  // degrees.
  t.setLocalRotation(t.localRotation() * Quat::aroundZ(rotationsPerMinute * 6.f * dt));
  if (GameObject* air = FanAirPart.get()) air->transform().setPosition(t.position());
}

void FanScript::FixedUpdate() {
  ObjectThrowScript* thrower = ObjectThrowScript::instanceObjThrow(gameObject().runtime()).get();
  GameObject* ball = thrower ? thrower->ballObj.get() : nullptr;
  if (!ball) return;
  Ball = ball;
  const Vec3 at = ball->transform().position();
  // The column has no upper end, and its edges do not count as inside.
  if (at.x > FanLeftX && at.x < FanRightX && at.y > FanInitPos.y) {
    StartCoroutine(FanEffectr(Ref<GameObject>(ball)));
    gameObject().runtime().log().info("Inside Fan.................................");
  }
}

// Looks the ball up again after each wait, since it may be destroyed meanwhile. One full kick
// leaves a net gain of 0.5 to 1 upwards.
Routine FanScript::FanEffectr(Ref<GameObject> _Ball) {
  co_await WaitForSeconds{0};
  if (GameObject* ball = _Ball.get())
    if (auto* body = ball->GetComponent<Rigidbody3D>())
      body->setVelocity(body->velocity() + Vec3{0, kickStrength_.Range(1.f, 1.5f), 0});
  co_await WaitForSeconds{0.1f};
  if (GameObject* ball = _Ball.get())
    if (auto* body = ball->GetComponent<Rigidbody3D>()) body->setVelocity(body->velocity() + Vec3{0, -0.5f, 0});
}

}  // namespace ps
