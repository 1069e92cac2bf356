#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Removes its object a fixed time after it starts: for effects that have no
// particles or sound to say when they are over.
class DestroySelf : public Behaviour {
 public:
  static constexpr const char* kName = "DestroySelf";
  static void describe(Fields<DestroySelf>& f);

  float liftime = 0.f;  // seconds; 0: at the end of the frame it starts in

  void Start() override;
};

}  // namespace ps
