#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class AudioSource;

// A pair of portals, A and B, children of this object. The ball entering one
// leaves the other at its entry speed along the exit portal's up axis; then
// both portals and the ball's trail go dead for `disabledTime`, so that the
// ball is not sent straight back.
class Teleport : public Behaviour {
 public:
  static constexpr const char* kName = "Teleport";
  static void describe(Fields<Teleport>& f);

  Ref<GameObject> A;
  Ref<GameObject> B;
  float disabledTime = 0.5f;
  bool teleportOthers = false;  // read by nothing: only the ball jumps
  // Shown at both portals on every jump; the sound is the AudioSource on
  // this object, when it has one.
  Template flash;

  void TeleportAToB(GameObject& other);
  void TeleportBToA(GameObject& other);

 private:
  void Jump(GameObject& other, GameObject* from, GameObject* to);
  void Announce(GameObject* from, GameObject* to);
  Routine CollisionOnOff(Ref<GameObject> playerBall);
};

}  // namespace ps
