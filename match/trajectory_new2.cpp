#include "match/trajectory_new2.h"

#include <cmath>

#include "match/player_controller1_new.h"
#include "platform/engine/camera.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/components.h"
#include "platform/physics2d/world.h"
#include "platform/render/drawing_components.h"

namespace ps {

namespace {
// Seconds of flight between two dots.
constexpr float kDotSpacing = 0.01f;
// The dots draw in front of the ball and the scenery.
constexpr float kDotDepth = 2.f;
}  // namespace

void TrajectoryNew2::describe(Fields<TrajectoryNew2>& f) {
  f.doc("Dotted path preview of the slingshot ball; gives the launch impulse on release.");
  f.field("maxStretch", &TrajectoryNew2::maxStretch, "Longest pull vector.");
  f.field("TrajectoryPointTemplate", &TrajectoryNew2::TrajectoryPointTemplate, "The dot; needs a SpriteRenderer.");
  f.field("isBallThrown", &TrajectoryNew2::isBallThrown, "The ball has been launched.");
  f.field("power", &TrajectoryNew2::power, "Impulse per world unit of pull.");
  f.field("numOfTrajectoryPoints", &TrajectoryNew2::numOfTrajectoryPoints, "Number of dots.");
}

void TrajectoryNew2::Start() {
  trajectoryPoints.clear();
  isPressed = false;
  isBallThrown = false;
  pc = gameObject().GetComponent<PlayerController1New>();
  initialPos = gameObject().transform().position().xy();
  desiredPos = initialPos;
  InstantiateTrajectoryPoints();
}

void TrajectoryNew2::InstantiateTrajectoryPoints() {
  Runtime& rt = gameObject().runtime();
  for (int i = 0; i < numOfTrajectoryPoints; ++i) {
    GameObject* dot = rt.Instantiate(TrajectoryPointTemplate);
    if (!dot) return;
    auto* look = dot->GetComponent<SpriteRenderer>();
    if (!look) return;
    look->setEnabled(false);
    trajectoryPoints.insert(trajectoryPoints.begin() + i, Ref<GameObject>(dot));
    dot->setParent(&gameObject(), true);
  }
}

void TrajectoryNew2::Update() {
  if (isBallThrown || !isPressed) return;
  Runtime& rt = gameObject().runtime();
  Camera* cam = rt.mainCamera();
  auto* body = gameObject().GetComponent<Rigidbody2D>();
  if (!cam || !body) return;
  const Vec2 pointer = cam->ScreenToWorldPoint(rt.input().mousePosition()).xy();
  Vec2 pull = initialPos - pointer;
  maximumstretch = Vec2::distance(pointer, initialPos) > maxStretch;
  if (maximumstretch) pull = pull.normalized() * maxStretch;
  desiredPos = initialPos + pull;
  // The dots start where the ball has been dragged to, but their speed comes
  // from the pointer alone, just like the launch.
  const Vec2 v = (desiredPos - initialPos) * power / body->getMass();
  setTrajectoryPoints(gameObject().transform().position(), Vec3{v.x, v.y, 0.f});
}

void TrajectoryNew2::setTrajectoryPoints(Vec3 pStartPosition, Vec3 pVelocity) {
  const float speed = std::sqrt(pVelocity.x * pVelocity.x + pVelocity.y * pVelocity.y);
  const float angle = std::atan2(pVelocity.y, pVelocity.x);
  if (numOfTrajectoryPoints < 1) return;
  const Physics2D* physics = Physics2D::of(gameObject().runtime());
  if (!physics) return;
  const float cosAngle = std::cos(angle), sinAngle = std::sin(angle);
  // The turn of each dot reads the 3D gravity setting rather than the 2D one
  // used for the drop; the two agree unless something changes one of them.
  const float g2 = physics->gravity().magnitude(), g3 = physics->gravity3d.magnitude();
  for (int k = 0; k < numOfTrajectoryPoints; ++k) {
    const float t = kDotSpacing * static_cast<float>(k + 1);
    if (static_cast<std::size_t>(k) >= trajectoryPoints.size()) return;
    GameObject* dot = trajectoryPoints[static_cast<std::size_t>(k)].get();
    if (!dot) return;
    dot->transform().setPosition(
        {pStartPosition.x + speed * t * cosAngle, pStartPosition.y + speed * t * sinAngle - 0.5f * g2 * t * t, kDotDepth});
    auto* look = dot->GetComponent<SpriteRenderer>();
    if (!look) return;
    look->setEnabled(true);
    // Each dot points along the path at its moment.
    dot->transform().setEulerAngles({0.f, 0.f, std::atan2(pVelocity.y - t * g3, pVelocity.x) * kRadToDeg});
  }
}

void TrajectoryNew2::throwBall() {
  auto* body = gameObject().GetComponent<Rigidbody2D>();
  if (!body) return;
  body->setGravityScale(1.f);
  body->AddForce((desiredPos - initialPos) * power, ForceMode2D::Impulse);
  isBallThrown = true;
  deleteTrajectoryPoints();
}

bool TrajectoryNew2::deleteTrajectoryPoints() {
  Runtime& rt = gameObject().runtime();
  for (int k = 0; k < numOfTrajectoryPoints; ++k) {
    if (static_cast<std::size_t>(k) >= trajectoryPoints.size()) return false;
    GameObject* dot = trajectoryPoints[static_cast<std::size_t>(k)].get();
    if (!dot) return false;
    rt.Destroy(dot);
    auto* look = dot->GetComponent<SpriteRenderer>();
    if (!look) return false;
    look->setEnabled(false);
  }
  return true;
}

void TrajectoryNew2::OnMouseDown() {
  isPressed = true;
  // No pull until a drag frame measures one, so a launch can never take the
  // pull of an earlier press, nor one from the world's origin.
  desiredPos = initialPos;
}

void TrajectoryNew2::OnMouseUp() {
  isPressed = false;
  // Without its dots the preview has no aim to launch with.
  if (!deleteTrajectoryPoints()) return;
  if (!isBallThrown) {
    if (!pc) return;
    if (pc->minStretchAchieved) return throwBall();
  }
  // A fresh hidden set for the next pull.
  InstantiateTrajectoryPoints();
}

Vec2 TrajectoryNew2::GetForceFrom(Vec3 fromPos, Vec3 toPos) const { return (toPos - fromPos).xy() * power; }

}  // namespace ps
