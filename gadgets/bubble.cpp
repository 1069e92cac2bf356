#include "gadgets/bubble.h"

#include "match/names.h"
#include "match/player_controller1_new.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"

namespace ps {

namespace {

// The name of the object that plays the burst after the bubble has gone.
constexpr const char* kBurstSoundObject = "Audio";

}  // namespace

void Bubble::describe(Fields<Bubble>& f) {
  f.doc("Catches the ball: halves its speed, floats it upwards at the bubble's size until a tap bursts the bubble.");
  f.field("otherRb", &Bubble::otherRb, "The caught ball's body; none while empty.");
  f.field("initialSize", &Bubble::initialSize, "The caught ball's collider radius before it was caught.");
  f.field("aS", &Bubble::aS, "The bubble's audio source; found on the bubble at start.");
  f.field("bubbleIn", &Bubble::bubbleIn, "Sound of a catch.");
  f.field("bubbleBurst", &Bubble::bubbleBurst, "Sound of the burst.");
  f.field("burstEffect", &Bubble::burstEffect, "Effect cloned where the bubble bursts.");
}

void Bubble::Start() {
  aS = gameObject().GetComponent<AudioSource>();
  // A bubble that starts holding a ball is a copy made along with it: the
  // next ball is cloned from the last, bubble and all. The new ball on the
  // sling is not caught; the copy lets it go and leaves without a sound.
  if (otherRb) {
    LetGo();
    gameObject().runtime().Destroy(&gameObject());
  }
}

PlayerController1New* Bubble::Ball() const {
  return otherRb ? otherRb->gameObject().GetComponent<PlayerController1New>() : nullptr;
}

void Bubble::OnTriggerEnter2D(Collider2D& other) {
  GameObject& ball = other.gameObject();
  if (!ball.CompareTag(tag::kPlayer)) return;
  auto* player = ball.GetComponent<PlayerController1New>();
  if (!player || player->inBubble) return;
  auto* body = ball.GetComponent<Rigidbody2D>();
  if (!body) return;
  otherRb = body;
  player->inBubble = true;
  GameObject& self = gameObject();
  ball.transform().setPosition(self.transform().position());
  // Carried by the ball from now on.
  self.setParent(&ball, true);
  auto* ballShape = ball.GetComponent<CircleCollider2D>();
  auto* ownShape = self.GetComponent<CircleCollider2D>();
  if (!ballShape || !ownShape) return;
  initialSize = ballShape->radius;
  ballShape->setRadius(ownShape->radius);
  body->setVelocity(body->velocity() * 0.5f);
  // Rises at half the strength of gravity.
  body->setGravityScale(-0.5f);
  if (!aS) return;
  aS->clip = bubbleIn;
  aS->Play();
}

bool Bubble::LetGo() {
  PlayerController1New* player = Ball();
  if (!player) return false;
  player->inBubble = false;
  if (auto* ballShape = otherRb->gameObject().GetComponent<CircleCollider2D>()) ballShape->setRadius(initialSize);
  otherRb->setGravityScale(1.f);
  return true;
}

void Bubble::Update() {
  const PlayerController1New* player = Ball();
  if (player && player->inBubble && player->outOfViewSeconds() >= player->outOfViewTime) Burst();
}

void Bubble::OnMouseDown() { Burst(); }

void Bubble::Burst() {
  if (!LetGo()) return;
  GameObject& self = gameObject();
  Runtime& rt = self.runtime();
  GameObject& sound = rt.createObject(kBurstSoundObject);
  sound.transform().setPosition(self.transform().position());
  auto* source = sound.AddComponent<AudioSource>();
  source->clip = bubbleBurst;
  source->Play();
  rt.Destroy(&sound, bubbleBurst.length());
  rt.Instantiate(burstEffect, self.transform().position(), Quat::identity());
  rt.Destroy(&self);
}

}  // namespace ps
