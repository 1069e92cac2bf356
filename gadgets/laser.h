#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class GameObject;

// A laser's emitter. A blinking one switches its beam on and off on a fixed
// rhythm for as long as the level runs; its first switch inverts the state
// the scene gave the beam. A steady one leaves the beam as it is.
class Laser : public Behaviour {
 public:
  static constexpr const char* kName = "Laser";
  static void describe(Fields<Laser>& f);

  Ref<GameObject> laser;  // the beam
  float onOffDelay = 1.f;
  float startAfter = 1.5f;
  bool onOff = false;

  void Start() override;

 private:
  void LaserOnOff();
};

}  // namespace ps
