#pragma once
#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class GameObject;
class LineRenderer;
class SpringJoint2D;
class Rigidbody2D;
class TrailRenderer;
class AudioSource;
class GameManagerNew;
class ButtonCanvas;
class TrajectoryNew2;

// The pin game's ball and the slingshot that throws it: the drag, the two
// bands, the release, the flight watch, counting the ball off and putting the
// next ball on the sling. The launch impulse itself comes from the
// TrajectoryNew2 on the same ball, whose release handling must run after
// this one's (put this behaviour first on the ball).
class PlayerController1New : public Behaviour {
 public:
  static constexpr const char* kName = "PlayerController1New";
  static void describe(Fields<PlayerController1New>& f);

  Ref<GameObject> ball;  // what the next ball is cloned from: normally this ball
  float radius1 = 0.f;
  float radius2 = 0.f;
  float maxStretch = 0.f;
  float minStretch = 0.7f;
  float releaseTime = 0.15f;
  float minVelocity = 0.5f;
  float ballCheckDelay = 2.f;
  float startingWidth = 0.f;
  float endingWidth = 0.f;
  Ref<LineRenderer> lr1;
  Ref<LineRenderer> lr2;
  Ref<GameObject> patch;
  bool minStretchAchieved = false;
  bool inBubble = false;
  AudioClip stretch;
  AudioClip release;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnCollisionStay2D(const Collision2D& collision) override;

 private:
  // False when a band or the pouch is missing: the sling is not usable.
  bool LineSetup();
  void Drag();
  void FlightWatch();
  void FreeBall();
  void OutOfPlay(const char* reason);
  Routine Release();
  Routine BallCheck();

  Vec2 midPos{};
  Ref<SpringJoint2D> spring;
  bool isPressed = false;
  bool newBallCheck = false;
  bool freeBallCheck = false;
  bool outside = false;
  bool checkingVel = false;
  Ref<Rigidbody2D> rb;
  Vec2 initialPos{};
  Ref<GameManagerNew> gm;
  Ref<TrailRenderer> tr;
  Ref<TrajectoryNew2> trajectory;
  Ref<ButtonCanvas> buttonCanvas;
  Ref<AudioSource> aS;
  int magnet = 0;  // physics steps spent touching magnets, over all contacts
  // Set once a BallCheck has ended this ball's shot: it is not counted again,
  // neither when the bubble it carries meets the same laser in the same step
  // nor while the last ball lingers before it goes.
  bool countedOff = false;
};

}  // namespace ps
