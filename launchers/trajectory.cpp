/*
 * Start fills a pool of hidden dots, and Update then runs the aim from the pointer. A press
 * creates the ball, each held frame turns the ball-to-pointer offset into a launch velocity and
 * lays the dots along it, and the release applies the same offset as an impulse. Aiming and
 * throwing both need the ball to exist, and a completed throw stops Update for good.
 */
#include "launchers/trajectory.h"

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/world.h"
#include "platform/physics3d/body.h"
#include "platform/render/drawing_components.h"

namespace ps {

namespace {
constexpr float kDotInterval = 0.1f;  // seconds of flight between two dots
constexpr float kBallDepth = 1.f;
constexpr float kDotDepth = 2.f;
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

void Trajectory::describe(Fields<Trajectory>& f) {
  f.doc("Drag-and-throw: one throw of a 3D ball toward the pointer, with its arc in dots while aiming.");
  f.field("TrajectoryPointTemplate", &Trajectory::TrajectoryPointTemplate, "The dot; needs a SpriteRenderer.");
  f.field("BallTemplate", &Trajectory::BallTemplate, "The ball; needs a Rigidbody3D.");
}

void Trajectory::Start() {
  trajectoryPoints.clear();
  isPressed = false;
  isBallThrown = false;
  Runtime& rt = gameObject().runtime();
  for (int i = 0; i < numOfTrajectoryPoints; ++i) {
    // A failed clone ends the filling early, so the pool can be shorter than
    // numOfTrajectoryPoints; setTrajectoryPoints checks its size for that reason.
    GameObject* dot = rt.Instantiate(TrajectoryPointTemplate);
    if (!dot) return;
    auto* look = dot->GetComponent<SpriteRenderer>();
    if (!look) return;
    look->setEnabled(false);
    trajectoryPoints.insert(trajectoryPoints.begin() + i, Ref<GameObject>(dot));
  }
}

Vec3 Trajectory::pointerWorld() const {
  Runtime& rt = gameObject().runtime();
  Camera* cam = rt.mainCamera();
  // Without a main camera the pointer counts as the world origin.
  return cam ? cam->ScreenToWorldPoint(rt.input().mousePosition()) : Vec3{};
}

void Trajectory::Update() {
  if (isBallThrown) return;
  const Input& in = gameObject().runtime().input();
  if (in.GetMouseButtonDown()) {
    isPressed = true;
    // A ball left from a press whose throw did not complete is used again.
    if (!ball) createBall();
  } else if (in.GetMouseButtonUp()) {
    isPressed = false;
    if (!isBallThrown) throwBall();
  }
  if (!isPressed || !ball) return;
  const Vec3 b = ball->transform().position();
  const Vec3 p = pointerWorld();
  // With power 25, a pointer 2 right of and 1 above the ball gives (50, 25), an angle of about
  // 26.6 degrees.
  const Vec2 force = Vec2{p.x - b.x, p.y - b.y} * power;
  gameObject().transform().setEulerAngles({0.f, 0.f, std::atan2(force.y, force.x) * kDegreesPerRadian});
  auto* body = ball->GetComponent<Rigidbody3D>();
  if (!body) return;
  // An impulse changes velocity by itself divided by the mass, so the arc needs the body's mass to
  // match the throw.
  const float m = body->mass;
  setTrajectoryPoints(gameObject().transform().position(), {force.x / m, force.y / m, 0.f});
}

void Trajectory::createBall() {
  Runtime& rt = gameObject().runtime();
  GameObject* made = rt.Instantiate(BallTemplate);
  if (!made) return;
  const Vec3 at = gameObject().transform().position();
  made->transform().setPosition({at.x, at.y, kBallDepth});
  made->SetActive(false);
  ball = made;
}

void Trajectory::throwBall() {
  if (!ball) return;
  ball->SetActive(true);
  auto* body = ball->GetComponent<Rigidbody3D>();
  if (!body) return;
  body->setUseGravity(true);
  const Vec3 b = ball->transform().position();
  const Vec3 p = pointerWorld();
  body->AddForce(Vec3{p.x - b.x, p.y - b.y, 0.f} * power, ForceMode3D::Impulse);
  // Reached only after the push: a ball without a Rigidbody3D leaves the flag false, and the next
  // release tries again.
  isBallThrown = true;
}

void Trajectory::setTrajectoryPoints(Vec3 pStartPosition, Vec3 pVelocity) {
  const float v = std::sqrt(pVelocity.x * pVelocity.x + pVelocity.y * pVelocity.y);
  const float a = std::atan2(pVelocity.y, pVelocity.x);
  if (numOfTrajectoryPoints <= 0) return;
  Runtime& rt = gameObject().runtime();
  const Physics2D* physics2d = Physics2D::of(rt);
  if (!physics2d) return;
  // Only the strength is used; the arc takes gravity as pointing straight down.
  const float g2 = physics2d->gravity().magnitude();
  Physics3D* physics3d = Physics3D::of(rt);
  const float g3 = physics3d ? physics3d->gravity().magnitude() : g2;
  // The first dot lies one interval ahead of the start, and the thirtieth about 3 seconds into the
  // flight.
  float t = kDotInterval;
  for (int k = 0; k < numOfTrajectoryPoints; ++k, t += kDotInterval) {
    if (static_cast<std::size_t>(k) >= trajectoryPoints.size()) return;
    GameObject* dot = trajectoryPoints[static_cast<std::size_t>(k)].get();
    if (!dot) return;
    dot->transform().setPosition(
        {pStartPosition.x + v * t * std::cos(a), pStartPosition.y + v * t * std::sin(a) - 0.5f * g2 * t * t, kDotDepth});
    auto* look = dot->GetComponent<SpriteRenderer>();
    if (!look) return;
    look->setEnabled(true);
    // Each dot points the way the ball flies at its moment.
    dot->transform().setEulerAngles({0.f, 0.f, std::atan2(pVelocity.y - t * g3, pVelocity.x) * kDegreesPerRadian});
  }
}

}  // namespace ps
