/*
 * Turns a press, drag and release into a thrown ball. The press clones the ball and stores the
 * pointer in pixels; each drag turns both pointer positions into world points and redraws the
 * preview from them; the release measures the pull in pixels and applies it as an impulse. The
 * three handlers share mMouseDownPos and ballObj, so drag and release rely on a press having come
 * first.
 */
#include "boxmode/ball_throw_script.h"

#include "boxmode/decimal_text.h"
#include "boxmode/throw_plane.h"
#include "platform/engine/camera.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/world.h"
#include "platform/physics3d/body.h"
#include "platform/render/drawing_components.h"

namespace ps {

using namespace boxmode;

namespace {
// The preview has five points, five physics steps apart: with a fixed step of 0.02 s they lie at
// 0, 0.1, 0.2, 0.3 and 0.4 s.
constexpr int kPreviewPoints = 5;
constexpr int kStepsPerPreviewPoint = 5;
constexpr float kPreviewFactor = 10.f;
}  // namespace

void BallThrowScript::describe(Fields<BallThrowScript>& f) {
  f.doc("A simple box-throw thrower: press on it drops a ball, drag previews, release throws with an impulse.");
  f.field("ballTemplate", &BallThrowScript::ballTemplate, "The ball, cloned at each press (with a Rigidbody3D).");
  f.field("pathLine", &BallThrowScript::pathLine, "Replaced at start by the object's own line (the preview).");
  f.field("speed", &BallThrowScript::speed, "Impulse per screen pixel of pull.");
}

void BallThrowScript::Start() { pathLine = gameObject().GetComponent<LineRenderer>(); }

// Projects a screen point onto the plane at this object's own z. Without a main camera the pixel
// coordinates serve as world x and y.
Vec3 BallThrowScript::GetWorldPosition(Vec3 inputPosition) const {
  const Camera* camera = gameObject().runtime().mainCamera();
  const float z = gameObject().transform().position().z;
  return camera ? throwPlanePoint(*camera, inputPosition.xy(), z) : Vec3{inputPosition.x, inputPosition.y, z};
}

void BallThrowScript::OnMouseDown() {
  Runtime& rt = gameObject().runtime();
  const Vec2 pointer = rt.input().mousePosition();
  mMouseDownPos = Vec3(pointer);
  // Overwriting ballObj only drops the reference to the previous ball; that ball stays in the
  // scene.
  ballObj = rt.Instantiate(ballTemplate, GetWorldPosition(mMouseDownPos), Quat::identity());
  rt.log().info("the mouse down pos is " + decimalText(mMouseDownPos.y));
  mMouseDownPos = Vec3(rt.input().mousePosition());
  rt.log().info("the mouse down pos is " + decimalText(mMouseDownPos.z));
  // OnMouseUp uses this z directly as the z of the throw direction, so 0 keeps the impulse in the
  // x-y plane.
  mMouseDownPos.z = 0;
}

void BallThrowScript::OnMouseDrag() {
  Runtime& rt = gameObject().runtime();
  mMouseDragPos = Vec3(rt.input().mousePosition());
  const float distance = Vec3::distance(GetWorldPosition(mMouseDownPos), GetWorldPosition(mMouseDragPos));
  DisplayTrajectoryLineStrip(distance);
  rt.log().info("Distance     " + decimalText(distance));
}

void BallThrowScript::DisplayTrajectoryLineStrip(float distance) {
  if (!pathLine) return;
  Runtime& rt = gameObject().runtime();
  pathLine->setEnabled(true);
  const Vec3 a = GetWorldPosition(mMouseDownPos);
  const Vec3 b = GetWorldPosition(mMouseDragPos);
  const GameObject* ball = ballObj.get();
  if (!ball) return;
  const Vec2 p0 = ball->transform().position().xy();
  // The pull counts twice, as vector and as distance, so preview speed grows with its square: a
  // pull of 1 world unit gives 10, one of 2 units gives 40.
  const Vec2 v = (a - b).xy() * (kPreviewFactor * distance);
  const Physics2D* physics = Physics2D::of(rt);
  if (!physics) return;
  const Vec2 g = physics->gravity();
  pathLine->setPositionCount(kPreviewPoints);
  // Drawn in the throw plane, where the ball waits.
  pathLine->SetPosition(0, {p0.x, p0.y, a.z});
  for (int i = 1; i < kPreviewPoints; ++i) {
    const float t = rt.time().fixedDeltaTime * static_cast<float>(i * kStepsPerPreviewPoint);
    // Position under constant acceleration: start plus v t plus half g t squared.
    const Vec2 p = p0 + v * t + g * (0.5f * t * t);
    pathLine->SetPosition(i, {p.x, p.y, a.z});
  }
}

void BallThrowScript::OnMouseUp() {
  Runtime& rt = gameObject().runtime();
  const Vec2 pointer = rt.input().mousePosition();
  mMouseUpPos = {pointer.x, pointer.y, 0};
  // On the screen, from the release back to the press.
  const Vec3 dir =
      Vec3{mMouseDownPos.x - mMouseUpPos.x, mMouseDownPos.y - mMouseUpPos.y, mMouseDownPos.z}.normalized();
  // Strength is linear in pixels. A press at (300, 200) released at (240, 120) gives d = 100 and
  // direction (0.6, 0.8); at speed 0.1 the impulse is (6, 8).
  const float d = Vec3::distance(mMouseDownPos, mMouseUpPos);
  GameObject* ball = ballObj.get();
  auto* body = ball ? ball->GetComponent<Rigidbody3D>() : nullptr;
  if (!body) return;
  // Gravity comes on only at release, so a ball whose template has it off hangs at the press point
  // during aiming.
  body->setUseGravity(true);
  body->AddForce(dir * (speed * d), ForceMode3D::Impulse);
  rt.log().info("the mouse up pos is " + decimalText(mMouseUpPos));
  if (pathLine) pathLine->setEnabled(false);
}

void BallThrowScript::SetTrajectoryLineStripsActive(bool active) {
  if (pathLine) pathLine->setEnabled(active);
}

}  // namespace ps
