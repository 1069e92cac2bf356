#pragma once
#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class GameObject;
class LineRenderer;
class SpringJoint2D;
class Rigidbody2D;
class TrailRenderer;
class GameManagerNew;

// The older slingshot ball. Its own spring alone throws it: the ball is let
// go as a dynamic body while the spring still pulls it toward the sling, and
// the spring is cut releaseTime later. A shot ends at the first slow frame
// or once the ball has left the "Down" zone; the next ball is then cloned
// onto the sling and the referee's count lowered, except for the last ball,
// which stays to be shot again and is never counted off.
class PlayerController : public Behaviour {
 public:
  static constexpr const char* kName = "PlayerController";
  static void describe(Fields<PlayerController>& f);

  Ref<GameObject> ball;  // what the next ball is cloned from: normally this ball
  float maxStretch = 0.f;
  float minStretch = 0.7f;
  float releaseTime = 0.15f;
  float minVelocity = 0.5f;
  float startingWidth = 0.f;
  float endingWidth = 0.f;
  Ref<LineRenderer> lr1;
  Ref<LineRenderer> lr2;
  Ref<GameObject> patch;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  // The centre of the drag circle, between the two posts.
  Vec2 slingCentre() const { return midPos; }

 private:
  void LineSetup();
  void Drag();
  Routine Release();
  void BallCheck();
  void nextBall();

  Vec2 midPos{};
  Ref<SpringJoint2D> spring;
  bool isPressed = false;
  bool newBallCheck = false;
  bool freeBallCheck = false;
  bool outside = false;
  bool minStretchAchieved = false;
  Ref<Rigidbody2D> rb;
  Vec2 initialPos{};
  Ref<GameManagerNew> gm;
  Ref<TrailRenderer> tr;
};

}  // namespace ps
