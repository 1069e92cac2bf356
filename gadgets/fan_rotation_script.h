#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Turns its object (a fan's blades, or any turning picture) about its own z
// axis, `rotationsPerMinute` full turns a minute.
class FanRotationScript : public Behaviour {
 public:
  static constexpr const char* kName = "FanRotationScript";
  static void describe(Fields<FanRotationScript>& f);

  float rotationsPerMinute = 500.f;

  void Update() override;
};

}  // namespace ps
