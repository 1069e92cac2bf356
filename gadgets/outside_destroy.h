#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class AudioSource;

// The level border: a trigger zone around the playing field. Whatever leaves
// it goes 1.5 s later (with a sound for the ball), except a ball held by a
// bubble and the bubbles themselves, which may drift out and back.
class OutsideDestroy : public Behaviour {
 public:
  static constexpr const char* kName = "OutsideDestroy";
  static void describe(Fields<OutsideDestroy>& f);

  Ref<AudioSource> aS;

  void Start() override;
  void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace ps
