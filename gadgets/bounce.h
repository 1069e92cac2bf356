#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class AudioSource;

// A bounce pad: springs (its animator's "BounceObj" state) whenever anything
// touches it, and throws the ball straight away from its centre.
class Bounce : public Behaviour {
 public:
  static constexpr const char* kName = "Bounce";
  static void describe(Fields<Bounce>& f);

  float magnitude = 2500.f;
  Ref<AudioSource> aS;

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace ps
