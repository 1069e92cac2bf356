#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Starts its object's travel late: `startAfter` seconds after start it plays
// the state "MovingPlatform" on the object's own Animator.
class MovingPlatform : public Behaviour {
 public:
  static constexpr const char* kName = "MovingPlatform";
  static void describe(Fields<MovingPlatform>& f);

  float startAfter = 1.f;

  void Start() override;

 private:
  Routine StartAnimation();
};

}  // namespace ps
