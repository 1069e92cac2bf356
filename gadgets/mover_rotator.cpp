/*
 * Drives a transform each frame by two independent motions: a spin that accumulates in the local
 * rotation, and a swing whose position is computed afresh from a clock. Start must run before the
 * first Update, because it records the world position that the swing is measured from.
 */
#include "gadgets/mover_rotator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void MoverRotator::describe(Fields<MoverRotator>& f) {
  f.doc("Spins its object and swings it between its start and endPos.");
  f.field("isRotate", &MoverRotator::isRotate, "Spin the object about its own z axis.");
  f.field("isMovable", &MoverRotator::isMovable, "Swing the object between its start and endPos.");
  f.field("rotateSpeed", &MoverRotator::rotateSpeed, "Spin rate: 10 x this, degrees a second.");
  f.field("moveSpeed", &MoverRotator::moveSpeed, "Swing rate: one swing there and back takes pi / moveSpeed seconds.");
  f.field("endPos", &MoverRotator::endPos, "The far end of the swing; followed if it moves.");
  f.field("startTime", &MoverRotator::startTime, "The swing's clock: twice the seconds since start.");
  f.field("startPos", &MoverRotator::startPos, "World position at start; set at start.");
}

void MoverRotator::Start() { startPos = gameObject().transform().position(); }

void MoverRotator::Update() {
  Transform& t = gameObject().transform();
  const float dt = gameObject().runtime().time().deltaTime;
  if (isRotate) t.setLocalRotation(t.localRotation() * Quat::aroundZ(rotateSpeed * 10.f * dt));
  if (!isMovable) return;
  startTime += 2.f * dt;
  const GameObject* end = endPos.get();
  if (!end) return;
  // The added quarter turn starts the sine at its peak. With moveSpeed 1, clock 0 gives f = 1, at
  // endPos; clock pi, after pi / 2 seconds, gives f = 0, at startPos.
  const float f =
      std::clamp((std::sin(startTime * moveSpeed + std::numbers::pi_v<float> / 2.f) + 1.f) * 0.5f, 0.f, 1.f);
  t.setPosition(startPos + (end->transform().position() - startPos) * f);
}

}  // namespace ps
