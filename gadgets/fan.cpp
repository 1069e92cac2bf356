/*
 * Switches a fan's air, blades and force zone in that order, finding each part again on every
 * call.
 */
#include "gadgets/fan.h"

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/physics2d/effectors.h"
#include "platform/render/drawing_components.h"

namespace ps {

bool switchFan(GameObject& fan, bool on) {
  auto* air = fan.GetComponentInChildren<ParticleSystem>();
  if (!air) return false;
  if (on) {
    air->Play();
  } else {
    air->Stop();
  }
  auto* blades = fan.GetComponentInChildren<Animator>();
  // The air has already switched by now, so a false answer does not mean that nothing changed.
  if (!blades) return false;
  blades->setEnabled(on);
  auto* zone = fan.GetComponentInChildren<Effector2D>();
  if (!zone) return false;
  zone->setEnabled(on);
  return true;
}

}  // namespace ps
