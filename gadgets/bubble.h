#pragma once
#include "core/object.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class AudioSource;
class Rigidbody2D;
class PlayerController1New;

// Swallows the ball that flies into it: the ball slows to half its speed,
// touches things at the bubble's size and floats up with the bubble around
// it, until the player taps the bubble. The burst gives the ball back its
// size and gravity. Carried out of the play view for as long as the ball
// lets a ball stay out there (its outOfViewTime), it bursts by itself: no
// one can tap what no screen shows.
class Bubble : public Behaviour {
 public:
  static constexpr const char* kName = "Bubble";
  static void describe(Fields<Bubble>& f);

  Ref<Rigidbody2D> otherRb;
  float initialSize = 0.f;
  Ref<AudioSource> aS;
  AudioClip bubbleIn;
  AudioClip bubbleBurst;
  Template burstEffect;  // cloned where the bubble bursts

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnMouseDown() override;

 private:
  void Burst();
  // The ball back to its own size and gravity; false without a ball.
  bool LetGo();
  PlayerController1New* Ball() const;
};

}  // namespace ps
