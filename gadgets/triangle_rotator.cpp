/*
 * Turns its object a small step in each Update, scaled by frame time so that the rate does not
 * depend on the frame rate.
 */
#include "gadgets/triangle_rotator.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void TriangleRotator::describe(Fields<TriangleRotator>& f) {
  f.doc("Spins its object about its own z axis at a constant rate.");
  f.field("speed", &TriangleRotator::speed, "Degrees a second, counter-clockwise.");
}

void TriangleRotator::Update() {
  Transform& t = gameObject().transform();
  const float dt = gameObject().runtime().time().deltaTime;
  // speed 90 and dt 0.02 give a 1.8 degree step.
  t.setLocalRotation(t.localRotation() * Quat::fromEulerDegrees(rotateAround * (speed * dt)));
}

}  // namespace ps
