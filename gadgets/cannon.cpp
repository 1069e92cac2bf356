/*
 * Runs a repeating timer that calls Shoot, and ties that timer to the component's enabled state.
 * Start and OnEnable both go through Schedule, and OnDisable cancels. Each shot clones the ball at
 * the spawn point, pushes it if a direction is set and plays the sound last.
 */
#include "gadgets/cannon.h"

#include "gadgets/gadget_names.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"

namespace ps {

void Cannon::describe(Fields<Cannon>& f) {
  f.doc("Fires a cannon ball on a fixed interval while switched on, pushed to the left or the right.");
  f.field("cannon", &Cannon::cannon, "The barrel; its Animator plays CannonDown2Up (right) or CannonUp2Down (left).");
  f.field("ball", &Cannon::ball, "The cannon ball, with a dynamic Rigidbody2D.");
  f.field("spawnPoint", &Cannon::spawnPoint, "Where balls appear; its local x axis, turned with it, is the firing axis.");
  f.field("interval", &Cannon::interval, "Seconds to the first shot and between shots.");
  f.field("power", &Cannon::power, "Force given to each ball over one physics step.");
  f.field("left", &Cannon::left, "Fire along the negative firing axis.");
  f.field("right", &Cannon::right, "Fire along the positive firing axis (when left is not set).");
  f.field("aS", &Cannon::aS, "The shot sound; the cannon's own AudioSource at start.");
  // Schedule refers to this method by the same string, so the two names have to change together.
  f.method("Shoot", &Cannon::Shoot);
}

void Cannon::Start() {
  aS = gameObject().GetComponent<AudioSource>();
  Schedule();
  GameObject* barrel = cannon.get();
  Animator* turn = barrel ? barrel->GetComponent<Animator>() : nullptr;
  if (!turn) return;
  if (right) {
    turn->Play(anim_state::kCannonDown2Up);
  } else if (left) {
    turn->Play(anim_state::kCannonUp2Down);
  }
}

// Delayed calls run on while their owner is switched off, so the schedule
// goes with the switch: a cannon held off fires nothing, and one switched on
// fires its first ball an interval later.
void Cannon::OnEnable() {
  // Before Start has run there is nothing to resume, and Start makes the first schedule itself.
  if (hasStarted()) Schedule();
}

void Cannon::OnDisable() { CancelInvoke(); }

void Cannon::Schedule() {
  // Clearing first keeps a single timer running; otherwise a repeated call would add a second one
  // and double the shots.
  CancelInvoke();
  // The first delay equals the interval: at 0.3 the shots come at 0.3, 0.6 and 0.9 seconds.
  InvokeRepeating("Shoot", interval, interval);
}

void Cannon::Shoot() {
  Runtime& rt = gameObject().runtime();
  const Transform* at = spawnPoint.get() ? &spawnPoint->transform() : nullptr;
  if (!at) return;
  GameObject* shot = rt.Instantiate(ball, at->position(), Quat::identity());
  if (!shot) return;
  // With neither direction set, the ball is left where it appeared without a push, and the sound
  // still plays.
  if (left || right) {
    auto* body = shot->GetComponent<Rigidbody2D>();
    if (!body) return;
    // A spawn point turned 90 degrees about z gives the axis (0, 1); with power 2 the push is (0,
    // 2), or (0, -2) for left.
    const Vec3 axis = at->rotation().rotate({1, 0, 0});
    const Vec2 push = Vec2{axis.x, axis.y} * power;
    body->AddForce(left ? -push : push);
  }
  if (AudioSource* sound = aS.get()) sound->Play();
}

}  // namespace ps
