/*
 * Turns each new contact of the ball into a velocity, a sound and, by the touched object's tag, a
 * jump or a win. Start looks up the body and both portal ends, and FixedUpdate then keeps the
 * body's velocity in oldVel. OnCollisionEnter works from that stored value, so FixedUpdate has to
 * run before the physics step that reports the contact. Without a body, contacts are ignored.
 */
#include "boxmode/ball_script.h"

#include "boxmode/box_names.h"
#include "boxmode/box_prefs.h"
#include "boxmode/game_controller.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics3d/body.h"
#include "platform/render/drawing_components.h"

namespace ps {

using namespace boxmode;

namespace {
constexpr float kBounceLoss = 0.3f;  // along the normal, after an ordinary contact
constexpr float kPortalLoss = 0.5f;  // after the magic portal

// Reflects u in the plane across n, which must have unit length: u (3, -4, 0) with n (0, 1, 0) has
// a dot product of -4 and gives (3, 4, 0).
Vec3 mirror(Vec3 u, Vec3 n) { return u - n * (2.f * Vec3::dot(u, n)); }
}  // namespace

void BallScript::describe(Fields<BallScript>& f) {
  f.doc("The box-throw ball: mirror bounces, the magic portal, the win object, contact sounds; gone out of view.");
  f.field("StepSound", &BallScript::StepSound, "Sound object of an ordinary contact.");
  f.field("BoxHitSound", &BallScript::BoxHitSound, "Sound object of a contact with the box or a cap.");
  f.field("WinSound", &BallScript::WinSound, "Sound object of reaching the win object.");
  f.field("MagicEnterSound", &BallScript::MagicEnterSound, "Sound object of entering the magic portal.");
}

void BallScript::Start() {
  Runtime& rt = gameObject().runtime();
  myBody = gameObject().GetComponent<Rigidbody3D>();
  Absorver = rt.Find(object_name::kAbsorver);
  Reflector = rt.Find(object_name::kReflector);
  if (myBody) myBody->interpolation = RigidbodyInterpolation::Interpolate;
}

void BallScript::FixedUpdate() {
  if (myBody) oldVel = myBody->velocity();
}

void BallScript::OnCollisionEnter(const Collision3D& collision) {
  Rigidbody3D* body = myBody.get();
  GameObject* touched = collision.gameObject;
  if (!body || !touched || collision.contacts.empty()) return;
  const ContactPoint3D& c = collision.contacts.front();
  const Vec3 n = c.normal;
  if (!touched->CompareTag(tag::kWinObj) && !touched->CompareTag(tag::kMagicObj)) {
    // Starts from oldVel because the body's own velocity may already hold the solver's response.
    // An incoming (3, -4, 0) on a floor with normal (0, 1, 0) leaves as (3, 3.7, 0).
    body->setVelocity(mirror(oldVel, n) - n * kBounceLoss);
    SoundInst(StepSound);
  } else if (touched->CompareTag(tag::kMagicObj)) {
    SoundInst(MagicEnterSound);
    // The emitter also acts as a gate: if it can't play, the contact ends here, with the ball
    // neither moved nor mirrored.
    if (!ParticlePlayer(touched->child(0), c.point)) return;
    GameObject* entry = Absorver.get();
    GameObject* exit = Reflector.get();
    if (!entry || !exit) return;
    // The ball leaves the exit at the offset from it that the contact had from the entry.
    gameObject().transform().setPosition(exit->transform().position() - (entry->transform().position() - c.point));
    body->setVelocity(mirror(oldVel, n));
    // By now the ball has moved and been mirrored; a missing emitter at the exit only skips the
    // loss below.
    if (!ParticlePlayer(exit->child(0), gameObject().transform().position())) return;
    body->setVelocity(body->velocity() - n * kPortalLoss);
  } else {
    GameController* controller = GameController::GControlManager(gameObject().runtime()).get();
    if (!controller) return;
    controller->OnLevelCompletion();
    SoundInst(WinSound);
    gameObject().runtime().Destroy(&gameObject());
  }
  // Reached after an ordinary contact or a win, so a box or cap adds its sound to the one already
  // started.
  const std::string& name = touched->name();
  if (name == object_name::kBox || name == object_name::kCapRight || name == object_name::kCapLeft)
    SoundInst(BoxHitSound);
}

void BallScript::OnBecameInvisible() { gameObject().runtime().Destroy(&gameObject()); }

bool BallScript::ParticlePlayer(GameObject* go, Vec3 pos) {
  if (!go) return false;
  go->transform().setPosition(pos);
  auto* particles = go->GetComponent<ParticleSystem>();
  if (!particles) return false;
  particles->Play();
  return true;
}

void BallScript::SoundInst(const Template& soundObj) {
  Runtime& rt = gameObject().runtime();
  if (readPref(rt, pref_key::kSoundStatus) != 0) return;
  rt.Instantiate(soundObj, Vec3{0, 0, 0}, Quat::identity());
}

}  // namespace ps
