#pragma once
#include <vector>

#include "core/color.h"
#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class SpriteRenderer;
class HingeJoint2D;
class AudioSource;
class GameManagerNew;

// A target of the pin game. Whatever knocks a pin only turns it to the hit
// colour; the pin's own per-frame step sees the colour, counts the pin out
// with the referee and fades it away. So other gadgets knock a pin simply by
// calling ColorChange or ColorChangeHingedParent.
class Pins : public Behaviour {
 public:
  static constexpr const char* kName = "Pins";
  static void describe(Fields<Pins>& f);

  float minForce = 0.f;
  Template particles;
  bool hinged = false;
  bool chained = false;
  bool teleport = false;
  bool movingPlatform = false;
  Vec3 teleportB{};
  float teleportInterval = 2.f;
  Template teleportParticles;
  float fadeAfter = 3.f;
  std::vector<AudioClip> shatter;

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

  void Teleport();
  void ColorChange();
  // Knocks a pin that hangs from its parent free of it; pin holders use it.
  void ColorChangeHingedParent();

 private:
  void Knock();
  void KnockEffect(const Collision2D& collision);
  Routine FadeAway();
  void ParentMoving();

  Color hitColor = Color::red();
  Ref<SpriteRenderer> sr;
  Ref<HingeJoint2D> hingeJointHolder;
  Ref<GameManagerNew> gm;
  bool checkGm = true;
  Vec3 teleportA{};
  int teleportPos = 0;  // 0: at teleportA, next jump to teleportB; 1: at teleportB
  float fadeSpeed = 8.f;
  bool dead = false;
  Ref<AudioSource> aS;
};

}  // namespace ps
