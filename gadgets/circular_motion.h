#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Carries its object along an ellipse in its parent's x-y plane,
// counter-clockwise for a positive speed.
class CircularMotion : public Behaviour {
 public:
  static constexpr const char* kName = "CircularMotion";
  static void describe(Fields<CircularMotion>& f);

  float speed = 0.f;       // radians a second
  float width = 0.f;       // half-axis along the parent's x
  float height = 0.f;      // half-axis along the parent's y
  float delaytimer = 0.f;  // the current angle; the scene's value is the starting angle
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  void Update() override;
};

}  // namespace ps
