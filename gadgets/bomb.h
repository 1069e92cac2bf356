#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class GameManagerNew;

// A bomb: the ball touching it, or anything striking it hard enough, loses
// the level and blows it up. The two tests are made one after the other on
// the same contact, so a hard hit by the ball tells the referee twice and
// leaves two explosions.
class Bomb : public Behaviour {
 public:
  static constexpr const char* kName = "Bomb";
  static void describe(Fields<Bomb>& f);

  Template particles;  // the explosion
  Ref<GameManagerNew> gm;
  float minVelocity = 0.f;
  bool throughRelativeVelocity = true;

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  // False when there is no referee to tell: then the bomb stays.
  bool GoOff();
  void Explode();
};

}  // namespace ps
