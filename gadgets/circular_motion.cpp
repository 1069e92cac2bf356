/*
 * Computes the position anew each frame from a running angle instead of adding small steps to it,
 * so the object stays on its ellipse.
 */
#include "gadgets/circular_motion.h"

#include <cmath>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void CircularMotion::describe(Fields<CircularMotion>& f) {
  f.doc("Moves its object along an ellipse around its parent's origin.");
  f.field("speed", &CircularMotion::speed, "Angular speed in radians a second.");
  f.field("width", &CircularMotion::width, "Half-axis along the parent's x axis.");
  f.field("height", &CircularMotion::height, "Half-axis along the parent's y axis.");
  f.field("delaytimer", &CircularMotion::delaytimer, "Current angle in radians; set the starting angle here.");
  f.field("x", &CircularMotion::x, "Last horizontal offset.");
  f.field("y", &CircularMotion::y, "Last vertical offset.");
  f.field("z", &CircularMotion::z, "Depth offset in the parent.");
}

void CircularMotion::Update() {
  // The angle moves on before it is used, so the first placement is already one frame past the
  // starting angle.
  delaytimer += gameObject().runtime().time().deltaTime * speed;
  // With width 2 and height 1, angle 0 gives (2, 0) and a quarter turn gives (0, 1).
  x = std::cos(delaytimer) * width;
  y = std::sin(delaytimer) * height;
  gameObject().transform().setLocalPosition({x, y, z});
}

}  // namespace ps
