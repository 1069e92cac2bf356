#pragma once
#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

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
  // No shot holds the game longer than this, in seconds of play from the
  // release: a ball still out then, moving, resting or in a bubble, goes in
  // a puff (`lostEffect`) and is counted off as one that left the play.
  static constexpr float kDefaultMaxShotTime = 10.f;
  float maxShotTime = kDefaultMaxShotTime;
  // A ball wholly outside the play view (match/play_view.h) this long,
  // and not in a bubble, has left the play; a bubble carrying it there
  // bursts after as long.
  float outOfViewTime = 2.f;
  Template lostEffect;

  // Seconds the ball has now been wholly outside the play view in its shot.
  float outOfViewSeconds() const { return outOfView; }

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
  // The shot's clock and the ball's place against the play view.
  void WatchShot();
  void TimeUp();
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
  float shotTime = -1.f;  // seconds since the release; below 0 while no shot is on
  float outOfView = 0.f;
  const char* endedBy = nullptr;  // what put the ball out of play, if anything did
};

}  // namespace ps
