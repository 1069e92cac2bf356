/*
 * Carries one slingshot ball from drag to replacement through a few flags that the mouse, trigger
 * and frame handlers share. Pressing sets isPressed, and Update drags while it holds. A long
 * enough pull arms freeBallCheck and starts Release, which cuts the spring and only then sets
 * newBallCheck. From there Update calls BallCheck each frame until the shot ends, or until the
 * pouch catches the ball and clears the flag.
 */
#include "launchers/player_controller.h"

#include "match/game_manager_new.h"
#include "match/names.h"
#include "match/sling.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/render/drawing_components.h"

namespace ps {

using sling::partOf;
using sling::switchOn;

void PlayerController::describe(Fields<PlayerController>& f) {
  f.doc("The older slingshot ball, thrown by its own spring: drag, release, flight watch and the next ball.");
  f.field("ball", &PlayerController::ball, "Object the next ball is cloned from (normally the ball itself).");
  f.field("maxStretch", &PlayerController::maxStretch, "Radius around the sling's centre that holds the dragged ball.");
  f.field("minStretch", &PlayerController::minStretch, "Pointer distance from the sling's centre beyond which a release launches.");
  f.field("releaseTime", &PlayerController::releaseTime, "Seconds between letting go and cutting the ball's spring.");
  f.field("minVelocity", &PlayerController::minVelocity, "Speed below which a watched shot is over.");
  f.field("startingWidth", &PlayerController::startingWidth, "Band width at the post.");
  f.field("endingWidth", &PlayerController::endingWidth, "Band width at the pouch.");
  f.field("lr1", &PlayerController::lr1, "First band; its object's position is the first post.");
  f.field("lr2", &PlayerController::lr2, "Second band; its object's position is the second post.");
  f.field("patch", &PlayerController::patch, "The pouch: rigid body, spring joint and trigger box named \"Patch\".");
}

// The order matters: a missing referee ends the set-up before the trail is looked up, and
// OnMouseUp starts Release only when there is a trail.
void PlayerController::Start() {
  GameObject& self = gameObject();
  spring = self.GetComponent<SpringJoint2D>();
  rb = self.GetComponent<Rigidbody2D>();
  if (lr1 && lr2) midPos = sling::centre(*lr1, *lr2);
  initialPos = self.transform().position().xy();
  GameObject* referee = self.runtime().FindWithTag(tag::kGameManager);
  if (!referee) return;
  gm = referee->GetComponent<GameManagerNew>();
  if (!gm) return;
  tr = self.GetComponent<TrailRenderer>();
  if (tr) tr->emitting = false;
}

void PlayerController::Update() {
  LineSetup();
  if (isPressed) Drag();
  if (newBallCheck) BallCheck();
}

void PlayerController::LineSetup() {
  sling::drawBands(lr1.get(), lr2.get(), patch, startingWidth, endingWidth);
}

void PlayerController::Drag() {
  // An empty answer leaves the flag as the last drag step set it, and OnMouseUp reads that value.
  if (auto beyond = sling::dragToPointer(gameObject().runtime(), rb.get(), midPos, maxStretch, minStretch, patch))
    minStretchAchieved = *beyond;
}

void PlayerController::OnMouseDown() {
  isPressed = true;
  if (!rb) return;
  // A kinematic body ignores forces, so neither gravity nor the live spring pulls the ball away
  // from the pointer; OnMouseUp makes it dynamic again.
  rb->setBodyType(BodyType2D::Kinematic);
  // The ball's own spring stays on: it is what throws the ball.
  switchOn(partOf<SpringJoint2D>(patch), false);
}

void PlayerController::OnMouseUp() {
  if (!rb) return;
  rb->setBodyType(BodyType2D::Dynamic);
  isPressed = false;
  auto* pouchSpring = partOf<SpringJoint2D>(patch);
  if (!pouchSpring) return;
  pouchSpring->setEnabled(true);
  if (!minStretchAchieved) return;  // too short a pull: the spring swings the ball back onto the sling
  freeBallCheck = true;
  if (!tr) return;
  tr->emitting = true;
  StartCoroutine(Release());
}

Routine PlayerController::Release() {
  // With releaseTime 0.15 the spring is cut 0.15 seconds after letting go and the pouch's box
  // comes on at about 1.15.
  co_await WaitForSeconds{releaseTime};
  switchOn(spring.get(), false);
  // Set only after the cut: the ball starts from rest, and a watch begun at once could take that
  // slowness for the end of the shot.
  newBallCheck = true;
  gameObject().runtime().log().info("Released");
  co_await WaitForSeconds{1.f};
  // Only now, well clear of the pouch, may the ball fall back into it.
  switchOn(partOf<BoxCollider2D>(patch), true);
}

void PlayerController::BallCheck() {
  if (!rb) return;
  // With minVelocity 0.5, a ball at 0.6 is watched on and one at 0.4 is done; once outside, it is
  // done at any speed.
  if (rb->velocity().magnitude() >= minVelocity && !outside) return;
  newBallCheck = false;
  Runtime& rt = gameObject().runtime();
  if (gm && gm->noOfBalls > 1) {
    nextBall();
  } else {
    // The last ball stays, to be shot again from where it lies.
    rt.log().info("BallOver");
  }
  // This holds for the last ball too: one that has left the zone goes with its whole object, while
  // one that only slowed down stays.
  if (outside) rt.Destroy(&gameObject());
}

void PlayerController::nextBall() {
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  if (!ball) return;
  GameObject* next = rt.Instantiate(*ball, Vec3{initialPos.x, initialPos.y, 0.f}, Quat::identity());
  if (!next) return;
  // The source is normally this very ball, whose spring Release has switched off.
  switchOn(next->GetComponent<SpringJoint2D>(), true);
  next->setParent(self.parent(), true);
  if (auto* nextBall = next->GetComponent<PlayerController>()) nextBall->freeBallCheck = false;
  if (auto* nextTrail = next->GetComponent<TrailRenderer>()) nextTrail->emitting = false;
  next->transform().setLocalScale(self.transform().localScale());
  // The spent ball stays behind as a plain body.
  rt.Destroy(this);
  rt.log().info("ThisMethodWorks");
  // BallCheck has already tested gm. The count drops only once a clone exists, say from 3 to 2;
  // the early returns above leave it alone.
  gm->noOfBalls -= 1;
}

void PlayerController::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().name() != object_name::kPatch || !freeBallCheck) return;
  // Disarmed, so this shot is never counted off.
  newBallCheck = false;
  switchOn(spring.get(), true);
  // The velocity is kept; the spring pulls the ball onto the sling.
  gameObject().transform().setPosition({initialPos.x, initialPos.y, 0.f});
  switchOn(partOf<BoxCollider2D>(patch), false);
  gameObject().runtime().log().info("FreeBall");
}

void PlayerController::OnTriggerExit2D(Collider2D& other) {
  if (other.gameObject().name() != object_name::kDown) return;
  // Only noted here; BallCheck acts on it in a later Update, once newBallCheck is set.
  outside = true;
  switchOn(partOf<BoxCollider2D>(patch), false);
}

}  // namespace ps
