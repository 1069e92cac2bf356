/*
 * Carries a throw across two callbacks. Update takes the pointer through press, release, pull and
 * aim, which share the press point, the pull length and the current ball; a release only hides the
 * lines and raises isMouseUp. The next FixedUpdate consumes that flag and gives the ball its
 * velocity. Pointer positions are kept as screen pixels and projected into the throw plane when
 * used, and both preview and launch go through launchVelocity, so one cap holds for both.
 */
#include "boxmode/object_throw_script.h"

#include <cmath>

#include "boxmode/box_names.h"
#include "boxmode/game_manager.h"
#include "boxmode/scroll_view_controller.h"
#include "boxmode/throw_plane.h"
#include "platform/engine/camera.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/physics2d/world.h"
#include "platform/physics3d/body.h"
#include "platform/physics3d/colliders.h"
#include "platform/render/drawing_components.h"

namespace ps {

using namespace boxmode;

namespace {
constexpr float kRayLength = 100.f;  // world units
constexpr int kPreviewPoints = 5;
constexpr int kDefaultPreviewSteps = 20;
constexpr float kDefaultSpeed = 1.f;
constexpr float kDefaultVelocityFactor = 1.2f;
}  // namespace

void ObjectThrowScript::describe(Fields<ObjectThrowScript>& f) {
  f.doc("Box-throw thrower on the throw area: press drops a ball, drag aims with a preview, release launches it.");
  f.field("ballTemplate", &ObjectThrowScript::ballTemplate, "The ball, cloned at each press on the area.");
  f.field("pathLine", &ObjectThrowScript::pathLine, "Replaced at start by the throw area's own line (the preview).");
  f.field("speed", &ObjectThrowScript::speed, "Factor of the launch velocity; 1 when the scene gives none (0).");
  f.field("trailLine", &ObjectThrowScript::trailLine, "The aim line from the ball towards the finger (two points).");
  f.field("ballShadowPatch", &ObjectThrowScript::ballShadowPatch, "Marker of the last press, made once and moved.");
  f.field("velocityFactor", &ObjectThrowScript::velocityFactor,
          "Factor of the launch and the preview; 1.2 when the scene gives none (0).");
  f.field("maxLaunchSpeed", &ObjectThrowScript::maxLaunchSpeed,
          "The fastest launch and preview, world units per second; 0: no cap.");
  f.field("previewSteps", &ObjectThrowScript::previewSteps,
          "Physics steps of flight the five-point preview covers; 20 when the scene gives none (0).");
}

Ref<ObjectThrowScript>& ObjectThrowScript::instanceObjThrow(Runtime& rt) {
  // Being local to this function, this type differs from the equally named structs in RandomQuots
  // and ThemeController, so the three classes do not share one stored reference.
  struct Published {
    Ref<ObjectThrowScript> value;
  };
  return rt.owned<Published>().value;
}

void ObjectThrowScript::Start() {
  pathLine = gameObject().GetComponent<LineRenderer>();
  if (trailLine) trailLine->setEnabled(false);
  isShowTrajectory = false;
  // The scene tunes the throw's feel; what it leaves at 0 takes the defaults.
  if (speed == 0) speed = kDefaultSpeed;
  if (velocityFactor == 0) velocityFactor = kDefaultVelocityFactor;
  // A negative count is replaced too, whereas speed and velocityFactor are replaced only at
  // exactly 0.
  if (previewSteps <= 0) previewSteps = kDefaultPreviewSteps;
  instanceObjThrow(gameObject().runtime()) = this;
}

// The depth comes from the throw area's own transform, so press, pull and launch points share one
// z and their differences have none. Without a main camera the pixel coordinates pass through
// unprojected.
Vec3 ObjectThrowScript::GetWorldPosition(Vec3 inputPosition) const {
  const Camera* camera = gameObject().runtime().mainCamera();
  const float z = gameObject().transform().position().z;
  return camera ? throwPlanePoint(*camera, inputPosition.xy(), z) : Vec3{inputPosition.x, inputPosition.y, z};
}

bool ObjectThrowScript::rayHitsArea(Camera& camera, Vec2 pointer) const {
  const Collider3D* area = gameObject().GetComponent<Collider3D>();
  RaycastHit3D hit;
  return area && area->Raycast(camera.ScreenPointToRay(pointer), hit, kRayLength);
}

void ObjectThrowScript::Update() {
  Runtime& rt = gameObject().runtime();
  Camera* camera = rt.mainCamera();
  const Vec2 pointer = rt.input().mousePosition();
  if (camera) {
    // The order matters: the press stores the point that the other phases measure from, and the
    // pull updates trajectoryDist before the aim draws the preview with it.
    pressPhase(*camera, pointer);
    releasePhase(*camera, pointer);
    pullPhase(*camera, pointer);
    aimPhase(pointer);
  }
  // Runs even without a camera, and after the phases, so a change of the list's flag reaches the
  // collider only once this frame's rays have been cast.
  colliderStatus(ScrollViewController::islevelOpen(rt));
}

void ObjectThrowScript::pressPhase(Camera& camera, Vec2 pointer) {
  Runtime& rt = gameObject().runtime();
  if (!rt.input().GetMouseButtonDown()) return;
  // Any press ends the throw before it, on the area or not.
  if (GameObject* old = ballObj.get()) rt.Destroy(old);
  // A press off the area stops here: it has removed the old ball, but mMouseDownPos and the marker
  // keep the values of the last accepted press.
  if (!rayHitsArea(camera, pointer)) return;
  GameManager::instance(rt).setCurrentGameState(GameState::PlayState);
  const Vec3 at = GetWorldPosition(Vec3(pointer));
  GameObject* ball = rt.Instantiate(ballTemplate, at, Quat::identity());
  // PushButtonScript recognises the ball by exactly this name; under another name the ball would
  // not sink a button.
  if (ball) ball->setName(object_name::kBall);
  ballObj = ball;
  mMouseDownPos = {pointer.x, pointer.y, 0};
  isShowTrajectory = true;
  if (GameObject* shadow = shadowBall.get()) {
    shadow->transform().setPosition(at);
  } else if (GameObject* made = rt.Instantiate(ballShadowPatch, at, Quat::identity())) {
    made->setParent(&gameObject(), true);
    shadowBall = made;
  }
}

void ObjectThrowScript::releasePhase(Camera&, Vec2 pointer) {
  if (!gameObject().runtime().input().GetMouseButtonUp()) return;
  mMouseUpPos = {pointer.x, pointer.y, 0};
  ballDirection = (GetWorldPosition(mMouseDownPos) - GetWorldPosition(mMouseUpPos)).normalized();
  // Set on any release, even one that follows a press off the area; FixedUpdate sorts out whether
  // there is a ball to launch.
  isMouseUp = true;
  if (pathLine) pathLine->setEnabled(false);
  isShowTrajectory = false;
  if (trailLine) trailLine->setEnabled(false);
  if (pathLine) resetLineStrip(*pathLine);
}

void ObjectThrowScript::pullPhase(Camera& camera, Vec2 pointer) {
  if (!gameObject().runtime().input().GetMouseButton()) return;
  // Off the area the pull keeps its last length; the direction follows the finger.
  if (!rayHitsArea(camera, pointer)) return;
  if (pathLine) pathLine->setEnabled(true);
  mMouseDragPos = {pointer.x, pointer.y, 0};
  // Both ends are projected first, so the pull is in world units and does not depend on the
  // screen's resolution.
  trajectoryDist = Vec3::distance(GetWorldPosition(mMouseDownPos), GetWorldPosition(mMouseDragPos));
}

void ObjectThrowScript::aimPhase(Vec2 pointer) {
  if (!gameObject().runtime().input().GetMouseButton() || !isShowTrajectory) return;
  const Vec3 d = GetWorldPosition(mMouseDownPos);
  const Vec3 q = GetWorldPosition(Vec3(pointer));
  const Vec3 apart = d - q;
  // This is a squared distance, so the limit amounts to 0.00001 world units. Closer than that the
  // pull has no usable direction, and both lines keep the points they had.
  if (Vec3::dot(apart, apart) < 1e-10f) return;
  GameObject* ball = ballObj.get();
  if (!ball || !trailLine) return;
  const Vec3 at = ball->transform().position();
  trailLine->setEnabled(true);
  trailLine->SetPosition(0, at);
  DisplayTrajectoryLineStrip(trajectoryDist);
  // Only the angle to the finger is used, so the line is one unit long however far the finger is.
  // A finger 3 right and 4 up of the ball puts the end 0.6 right and 0.8 up.
  const float a = std::atan2(q.y - at.y, q.x - at.x);
  trailLine->SetPosition(1, {at.x + std::cos(a), at.y + std::sin(a), d.z});
}

void ObjectThrowScript::DisplayTrajectoryLineStrip(float distance) {
  if (!pathLine) return;
  Runtime& rt = gameObject().runtime();
  pathLine->setEnabled(true);
  const Vec3 d = GetWorldPosition(mMouseDownPos);
  const Vec3 q = GetWorldPosition(Vec3(rt.input().mousePosition()));
  const GameObject* ball = ballObj.get();
  const Vec2 p0 = ball ? ball->transform().position().xy() : Vec2{};
  const Vec2 v = launchVelocity(d, q, distance, 1.f).xy();
  const Physics2D* physics = Physics2D::of(rt);
  if (!physics) return;
  const Vec2 g = physics->gravity();
  // Needed on each redraw, because a release sets the count to 0 through resetLineStrip.
  pathLine->setPositionCount(kPreviewPoints);
  // Drawn in the throw plane, where the ball flies.
  pathLine->SetPosition(0, {p0.x, p0.y, d.z});
  for (int i = 1; i < kPreviewPoints; ++i) {
    // Spreads the points evenly over previewSteps physics steps. With 20 steps of 0.02 s, points 1
    // to 4 fall at 0.1, 0.2, 0.3 and 0.4 s; the division is done in float, so a count not
    // divisible by 4 keeps its fraction.
    const float t = rt.time().fixedDeltaTime * static_cast<float>(i * previewSteps) / (kPreviewPoints - 1);
    const Vec2 p = p0 + v * t + g * (0.25f * t * t);
    pathLine->SetPosition(i, {p.x, p.y, d.z});
  }
}

void ObjectThrowScript::FixedUpdate() {
  if (!isMouseUp) return;
  // Cleared before the checks below, so a release without a ball or body is dropped and cannot
  // launch a later ball.
  isMouseUp = false;
  GameObject* ball = ballObj.get();
  if (!ball) return;
  const Vec3 d = GetWorldPosition(mMouseDownPos);
  // The direction uses the pointer as it is at this step, while the strength uses trajectoryDist,
  // the last pull measured over the area.
  const Vec3 q = GetWorldPosition(Vec3(gameObject().runtime().input().mousePosition()));
  auto* body = ball->GetComponent<Rigidbody3D>();
  if (!body) return;
  body->setUseGravity(true);
  body->setVelocity(launchVelocity(d, q, trajectoryDist, speed));
}

Vec3 ObjectThrowScript::launchVelocity(Vec3 pressPoint, Vec3 fingerPoint, float pull, float factor) const {
  // The pull counts twice, once in the difference and once as a factor, so speed grows with its
  // square. With velocityFactor 1.2 and factor 1, a pull of 1 gives speed 1.2 and a pull of 2
  // gives 4.8.
  Vec3 v = (pressPoint - fingerPoint) * (velocityFactor * factor * pull);
  const float length = v.magnitude();
  // Scales the whole vector, so the direction survives the cap: a speed of 4.8 under a cap of 3 is
  // multiplied by 0.625. The test on length also keeps a zero vector out of the division.
  if (maxLaunchSpeed > 0 && length > maxLaunchSpeed) v = v * (maxLaunchSpeed / length);
  return v;
}

void ObjectThrowScript::colliderStatus(bool isActive) {
  if (auto* area = gameObject().GetComponent<Collider3D>()) area->setEnabled(!isActive);
}

void ObjectThrowScript::SetTrajectoryLineStripsActive(bool active) {
  if (pathLine) pathLine->setEnabled(active);
}

void ObjectThrowScript::resetLineStrip(LineRenderer& lr) { lr.setPositionCount(0); }

// Angle of the line from vec1 to vec2 against the x axis, counter-clockwise positive, with z
// ignored: from (0, 0) to (1, 1) it is 45, straight down it is -90.
float ObjectThrowScript::AngleInDeg(Vec3 vec1, Vec3 vec2) {
  return std::atan2(vec2.y - vec1.y, vec2.x - vec1.x) * 180.f / 3.1415927f;
}

float ObjectThrowScript::AngleInRad(Vec3 vec1, Vec3 vec2) { return std::atan2(vec2.y - vec1.y, vec2.x - vec1.x); }

}  // namespace ps
