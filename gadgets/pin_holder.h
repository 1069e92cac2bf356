#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class AudioSource;
class Rigidbody2D;
struct Collision2D;

// Holds a pin in the air: the holder is pinned in place by a fixed joint and
// its first child, the pin, hangs from it by a hinge. The ball touching it, or
// anything striking it hard enough, breaks it loose: the joint goes, the pin
// is let go (and so knocked), and whatever carried the holder stops.
class PinHolder : public Behaviour {
 public:
  static constexpr const char* kName = "PinHolder";
  static void describe(Fields<PinHolder>& f);

  Template particles;
  float minVelocity = 1.5f;
  bool moving = false;    // carried by an Animator on this object
  bool circular = false;  // carried by a CircularMotion on this object

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  // False when the holder cannot go on with this contact.
  bool BreakLoose(const Collision2D& collision);
  void Movement();

  Ref<AudioSource> aS;
  Ref<Rigidbody2D> rb;  // found for the scenes that expect it; not used further
};

}  // namespace ps
