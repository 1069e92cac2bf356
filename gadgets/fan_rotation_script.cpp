/*
 * Adds a small turn each frame, scaled by the frame time so that the speed does not depend on the
 * frame rate.
 */
#include "gadgets/fan_rotation_script.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void FanRotationScript::describe(Fields<FanRotationScript>& f) {
  f.doc("Turns its object about its own z axis at a number of turns a minute.");
  f.field("rotationsPerMinute", &FanRotationScript::rotationsPerMinute, "Full turns a minute, counter-clockwise.");
}

void FanRotationScript::Update() {
  Transform& t = gameObject().transform();
  const float dt = gameObject().runtime().time().deltaTime;
  // One turn a minute is 360 / 60 = 6 degrees a second, so 500 turns a minute make 3000.
  t.setLocalRotation(t.localRotation() * Quat::aroundZ(rotationsPerMinute * 6.f * dt));
}

}  // namespace ps
