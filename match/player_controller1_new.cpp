#include "match/player_controller1_new.h"

#include "match/button_canvas.h"
#include "match/game_manager_new.h"
#include "match/names.h"
#include "match/play_view.h"
#include "match/sling.h"
#include "match/trajectory_new2.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/render/drawing_components.h"

#include <algorithm>
#include <cmath>

namespace ps {

using sling::partOf;
using sling::switchOn;

namespace {

// A ball on the layer that pointer picking passes over cannot be grabbed.
constexpr int kGrabbable = kDefaultLayer;
constexpr int kNotGrabbable = kIgnorePointerLayer;

void hideAll(GameObject& o) {
  for (SpriteRenderer* sprite : o.GetComponents<SpriteRenderer>()) sprite->setEnabled(false);
  for (GameObject* child : o.children()) hideAll(*child);
}

// Logged as a ball whose shot took too long is put out of play.
constexpr const char* kTimeUp = "TimeUp";

void play(AudioSource* source, const AudioClip& clip) {
  if (!source) return;
  source->clip = clip;
  source->Play();
}

}  // namespace

void PlayerController1New::describe(Fields<PlayerController1New>& f) {
  f.doc("The slingshot ball: drag, release, flight watch, counting off and the next ball.");
  f.field("ball", &PlayerController1New::ball, "Object the next ball is cloned from (normally the ball itself).");
  f.field("radius1", &PlayerController1New::radius1, "Unused.");
  f.field("radius2", &PlayerController1New::radius2, "Unused.");
  f.field("maxStretch", &PlayerController1New::maxStretch, "Radius around the sling's centre that holds the dragged ball.");
  f.field("minStretch", &PlayerController1New::minStretch, "Pull beyond which a release launches.");
  f.field("releaseTime", &PlayerController1New::releaseTime, "Seconds after a launch before the flight is watched.");
  f.field("minVelocity", &PlayerController1New::minVelocity, "Speed below which the ball counts as slowing down.");
  f.field("ballCheckDelay", &PlayerController1New::ballCheckDelay, "Seconds the ball must stay slow to be counted off.");
  f.field("startingWidth", &PlayerController1New::startingWidth, "Band width at the post.");
  f.field("endingWidth", &PlayerController1New::endingWidth, "Band width at the pouch.");
  f.field("lr1", &PlayerController1New::lr1, "First band; its object's position is the first post.");
  f.field("lr2", &PlayerController1New::lr2, "Second band; its object's position is the second post.");
  f.field("patch", &PlayerController1New::patch, "The pouch: rigid body, spring joint and trigger box named \"Patch\".");
  f.field("minStretchAchieved", &PlayerController1New::minStretchAchieved, "The drag since the last press went beyond minStretch.");
  f.field("inBubble", &PlayerController1New::inBubble, "Held by a bubble.");
  f.field("stretch", &PlayerController1New::stretch, "Sound when the ball is grabbed.");
  f.field("release", &PlayerController1New::release, "Sound when the ball is launched.");
  f.field("maxShotTime", &PlayerController1New::maxShotTime,
          "Longest a shot may last, seconds from the release; then the ball goes in a puff, counted off.");
  f.field("outOfViewTime", &PlayerController1New::outOfViewTime,
          "Seconds wholly outside the play view after which the ball (out of a bubble) has left the play.");
  f.field("lostEffect", &PlayerController1New::lostEffect, "Puff cloned where a ball whose time is up vanishes.");
}

void PlayerController1New::Start() {
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  spring = self.GetComponent<SpringJoint2D>();
  rb = self.GetComponent<Rigidbody2D>();
  if (!lr1 || !lr2) return;
  midPos = sling::centre(*lr1, *lr2);
  initialPos = self.transform().position().xy();
  GameObject* referee = rt.FindWithTag(tag::kGameManager);
  if (!referee) return;
  gm = referee->GetComponent<GameManagerNew>();
  tr = self.GetComponent<TrailRenderer>();
  if (!tr) return;
  tr->emitting = false;
  trajectory = self.GetComponent<TrajectoryNew2>();
  aS = self.GetComponent<AudioSource>();
  // The main menu plays the sling without a HUD.
  if (rt.activeSceneName() != scene::kMainMenu)
    if (GameObject* hud = rt.FindWithTag(tag::kButtonCanvas)) buttonCanvas = hud->GetComponent<ButtonCanvas>();
}

void PlayerController1New::Update() {
  if (!LineSetup()) return;
  if (isPressed) Drag();
  if (!inBubble && newBallCheck) FlightWatch();
  if (shotTime >= 0.f) WatchShot();
}

void PlayerController1New::WatchShot() {
  if (countedOff) {
    shotTime = -1.f;
    return;
  }
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  shotTime += rt.time().deltaTime;
  if (shotTime >= maxShotTime) {
    TimeUp();
    return;
  }
  const auto* circle = self.GetComponent<CircleCollider2D>();
  const Vec3 scale = self.transform().lossyScale();
  const float radius = circle ? circle->radius * std::max(std::abs(scale.x), std::abs(scale.y)) : 0.f;
  outOfView = play_view::outside(rt, self.transform().position().xy(), radius) ? outOfView + rt.time().deltaTime : 0.f;
  // In a bubble the ball waits for the bubble to burst (it does, out there).
  if (outOfView >= outOfViewTime && !inBubble) OutOfPlay(tag::kOutside);
}

void PlayerController1New::TimeUp() {
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  rt.Instantiate(lostEffect, self.transform().position(), Quat::identity());
  // Gone in the puff: what stays of it until it goes draws nothing.
  hideAll(self);
  if (tr) tr->emitting = false;
  OutOfPlay(kTimeUp);
  shotTime = -1.f;
}

bool PlayerController1New::LineSetup() {
  return sling::drawBands(lr1.get(), lr2.get(), patch, startingWidth, endingWidth);
}

void PlayerController1New::Drag() {
  if (auto beyond = sling::dragToPointer(gameObject().runtime(), rb.get(), midPos, maxStretch, minStretch, patch))
    minStretchAchieved = *beyond;
}

void PlayerController1New::FlightWatch() {
  if (!rb) return;
  const float s = rb->velocity().magnitude();
  if (s < minVelocity && checkingVel) {
    // Each slow-down after speed was seen starts its own check; a check
    // finding the ball fast again gives way to the next slow-down.
    checkingVel = false;
    StartCoroutine(BallCheck());
    return;
  }
  if (s > minVelocity && !outside) checkingVel = true;
}

void PlayerController1New::OnMouseDown() {
  isPressed = true;
  // Every press starts a fresh pull: a release before any drag frame has
  // measured one (a tap) is no shot, whatever the last pull of this ball or
  // of the ball it was cloned from was.
  minStretchAchieved = false;
  if (!rb) return;
  rb->setBodyType(BodyType2D::Kinematic);
  if (!spring) return;
  spring->setEnabled(false);
  auto* pouchSpring = partOf<SpringJoint2D>(patch);
  if (!pouchSpring) return;
  pouchSpring->setEnabled(false);
  play(aS.get(), stretch);
}

void PlayerController1New::OnMouseUp() {
  if (!rb) return;
  // Dynamic again before the preview, which comes next, applies the impulse.
  rb->setBodyType(BodyType2D::Dynamic);
  isPressed = false;
  auto* pouchSpring = partOf<SpringJoint2D>(patch);
  if (!pouchSpring) return;
  pouchSpring->setEnabled(true);
  if (minStretchAchieved) {
    freeBallCheck = true;
    shotTime = 0.f;
    outOfView = 0.f;
    if (!tr) return;
    tr->emitting = true;
    StartCoroutine(Release());
    play(aS.get(), release);
  } else {
    // Too short a pull is no shot: back onto the sling.
    if (!spring) return;
    spring->setEnabled(true);
    if (trajectory) trajectory->isBallThrown = false;
  }
}

Routine PlayerController1New::Release() {
  gameObject().setLayer(kNotGrabbable);
  co_await WaitForSeconds{releaseTime};
  switchOn(spring.get(), false);
  newBallCheck = true;
  co_await WaitForSeconds{0.5f};
  // Only now, well clear of the pouch, may the ball fall back into it.
  switchOn(partOf<BoxCollider2D>(patch), true);
}

void PlayerController1New::OnTriggerEnter2D(Collider2D& other) {
  GameObject& zone = other.gameObject();
  if (zone.name() == object_name::kPatch && freeBallCheck && !inBubble) FreeBall();
  if (zone.CompareTag(tag::kLaser)) OutOfPlay(tag::kLaser);
}

void PlayerController1New::OnTriggerExit2D(Collider2D& other) {
  // A bubble carries the ball where it likes; leaving the area then is no loss.
  if (other.gameObject().CompareTag(tag::kOutside) && !inBubble) OutOfPlay(tag::kOutside);
}

void PlayerController1New::OnCollisionStay2D(const Collision2D& collision) {
  GameObject* other = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
  if (!other || !other->CompareTag(tag::kMagnet)) return;
  // Counted over every contact: a ball that keeps going back to a magnet is
  // as stuck as one resting on it.
  if (++magnet == 70) {
    OutOfPlay(tag::kMagnet);
    magnet = 0;
  }
}

void PlayerController1New::OutOfPlay(const char* reason) {
  if (countedOff) return;
  gameObject().setLayer(kGrabbable);
  outside = true;
  endedBy = reason;
  StartCoroutine(BallCheck());
  auto* pouchBox = partOf<BoxCollider2D>(patch);
  if (!pouchBox) return;
  pouchBox->setEnabled(false);
  gameObject().runtime().log().info(reason);
}

void PlayerController1New::FreeBall() {
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  self.setLayer(kGrabbable);
  if (!trajectory) return;
  trajectory->InstantiateTrajectoryPoints();
  trajectory->isBallThrown = false;
  // Disarmed, so this shot is never counted off.
  newBallCheck = false;
  shotTime = -1.f;
  if (!spring || !tr) return;
  spring->setEnabled(true);
  tr->emitting = false;
  // The velocity is kept; the spring pulls the ball onto the sling.
  self.transform().setPosition({initialPos.x, initialPos.y, 0.f});
  auto* pouchBox = partOf<BoxCollider2D>(patch);
  auto* pouchSpring = partOf<SpringJoint2D>(patch);
  if (!pouchBox || !pouchSpring) return;
  pouchBox->setEnabled(false);
  pouchSpring->setEnabled(true);
  if (!gm) return;
  if (!gm->mainMenu && buttonCanvas) buttonCanvas->StartCoroutine(buttonCanvas->ShowFreeBall());
  rt.log().info("FreeBall");
}

Routine PlayerController1New::BallCheck() {
  // Out of play is final at once; a slow ball must stay slow for the delay.
  if (!outside) co_await WaitForSeconds{ballCheckDelay};
  if (checkingVel && !outside) co_return;
  if (countedOff) co_return;
  newBallCheck = false;
  outside = false;
  if (!gm) co_return;
  countedOff = true;
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  // The referee tells the player what lost the level, should this be the last ball.
  gm->lastBallOnLaser = endedBy == tag::kLaser;
  if (gm->noOfBalls < 2) {
    gm->noOfBalls -= 1;
    rt.log().info("BallOver");
    rt.Destroy(&self, 1.f);
    co_return;
  }
  self.setLayer(kGrabbable);
  if (!ball) co_return;
  GameObject* next = rt.Instantiate(*ball, Vec3{initialPos.x, initialPos.y, 0.f}, Quat::identity());
  if (!next) co_return;
  auto* nextSpring = next->GetComponent<SpringJoint2D>();
  if (!nextSpring) co_return;
  nextSpring->setEnabled(true);
  next->setParent(self.parent(), true);
  auto* nextBall = next->GetComponent<PlayerController1New>();
  if (!nextBall) co_return;
  nextBall->freeBallCheck = false;
  // The clone copies this ball's last pull; the next ball has not been pulled.
  nextBall->minStretchAchieved = false;
  auto* nextTrail = next->GetComponent<TrailRenderer>();
  if (!nextTrail) co_return;
  nextTrail->emitting = false;
  next->transform().setLocalScale(self.transform().localScale());
  rt.Destroy(this);
  gm->noOfBalls -= 1;
  if (buttonCanvas) buttonCanvas->ShowPlayerInfo();
  rt.log().info("BallsDeducting");
  rt.Destroy(&self);
  rt.log().info("BallDestroyed");
}

}  // namespace ps
