#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Rigidbody2D;

// A flipper: a tap on this object kicks the paddle's body upwards, once per
// tap. The paddle's hinge and its limits come from the scene.
class Flipper : public Behaviour {
 public:
  static constexpr const char* kName = "Flipper";
  static void describe(Fields<Flipper>& f);

  Ref<Rigidbody2D> flipper;
  float power = 50.f;

  void OnMouseDown() override;
};

}  // namespace ps
