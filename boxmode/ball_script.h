#pragma once
#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class Rigidbody3D;
struct Collision3D;

// On the box-throw ball: bounces off whatever it touches by mirroring the
// velocity it came in with, less a fixed loss, whatever the surface's
// material; goes through the magic portal; wins the level at the win object;
// plays the contact sounds while sound is on; and goes when it leaves the view.
class BallScript : public Behaviour {
 public:
  static constexpr const char* kName = "BallScript";
  static void describe(Fields<BallScript>& f);

  Template StepSound;
  Template BoxHitSound;
  Template WinSound;
  Template MagicEnterSound;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision3D& collision) override;
  void OnBecameInvisible() override;

  // Moves `go` to `pos` and plays its particle emitter; false when there is
  // no object or no emitter.
  bool ParticlePlayer(GameObject* go, Vec3 pos);
  // Clones the sound object at the origin while sound is on ("SoundStatus" 0).
  void SoundInst(const Template& soundObj);

 private:
  Ref<Rigidbody3D> myBody;
  Vec3 oldVel;  // as the last physics step began, before it met anything new
  Ref<GameObject> Absorver;
  Ref<GameObject> Reflector;
};

}  // namespace ps
