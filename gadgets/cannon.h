#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class AudioSource;

// Fires a cannon ball every `interval` seconds, pushed along the spawn
// point's right axis (negative with `left`, positive with `right`, `left`
// first), for as long as it is switched on. Switched off (a push switch holds
// it so until pressed) it does not fire; switched on again, its schedule
// begins anew from that moment.
class Cannon : public Behaviour {
 public:
  static constexpr const char* kName = "Cannon";
  static void describe(Fields<Cannon>& f);

  Ref<GameObject> cannon;  // the barrel, with an Animator
  Template ball;
  Ref<GameObject> spawnPoint;
  float interval = 0.3f;
  float power = 2.f;
  bool left = false;
  bool right = false;
  Ref<AudioSource> aS;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Schedule();
  void Shoot();
};

}  // namespace ps
