#pragma once
#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class Camera;
class Collider3D;
class LineRenderer;
class Runtime;

// The box-throw mode's thrower, on the throw area: a press on the area drops
// a fresh ball there, dragging shows a short arc of the flight and a one-unit
// aim line towards the finger, and the release launches the ball from the
// finger back towards the press point, faster the longer the pull. Every
// point lies in the throw plane, at the throw area's depth.
class ObjectThrowScript : public Behaviour {
 public:
  static constexpr const char* kName = "ObjectThrowScript";
  static void describe(Fields<ObjectThrowScript>& f);

  Template ballTemplate;
  Ref<LineRenderer> pathLine;  // taken from the throw area at start
  Vec3 mMouseDownPos;          // screen pixels of the last accepted press, z = 0
  Vec3 mMouseUpPos;            // screen pixels of the last release, z = 0
  Vec3 mMouseDragPos;          // screen pixels last seen over the area while held
  Vec3 ballDirection;          // written at each release, read by nothing
  float ballDistance = 0;      // read and written by nothing
  float trajectoryDist = 0;    // the pull length, world units
  float speed = 0;             // from the scene; 1 when it gives none
  Ref<GameObject> ballObj;     // the ball waiting or in flight; the fan reads it
  bool isShowTrajectory = false;
  bool isMouseUp = false;      // a release waits for the next physics step to launch
  Ref<LineRenderer> trailLine; // the aim line, two points
  Vec3 tailLineEndPos;         // read and written by nothing
  Template ballShadowPatch;    // marks the last accepted press
  Ref<GameObject> shadowBall;  // made at the first accepted press, then moved
  float velocityFactor = 0;    // from the scene; 1.2 when it gives none
  // The fastest launch, world units per second (0: no cap): a pull past it
  // throws as hard as the cap, so a finger that pulls far repeats its throw
  // by the aim alone. The preview follows the same cap.
  float maxLaunchSpeed = 0;
  // Physics steps of flight the five-point preview covers (20 when the scene
  // gives none).
  int previewSteps = 0;

  // The thrower that started last in the runtime; never cleared.
  static Ref<ObjectThrowScript>& instanceObjThrow(Runtime& rt);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Switches the throw area's collider off while `isActive` (the level list
  // is open), on otherwise.
  void colliderStatus(bool isActive);
  static float AngleInDeg(Vec3 vec1, Vec3 vec2);
  static float AngleInRad(Vec3 vec1, Vec3 vec2);

 private:
  Vec3 GetWorldPosition(Vec3 inputPosition) const;
  void DisplayTrajectoryLineStrip(float distance);
  void SetTrajectoryLineStripsActive(bool active);
  void resetLineStrip(LineRenderer& lr);
  // factor x (press - finger) x pull, no faster than maxLaunchSpeed.
  Vec3 launchVelocity(Vec3 pressPoint, Vec3 fingerPoint, float pull, float factor) const;

  bool rayHitsArea(Camera& camera, Vec2 pointer) const;
  void pressPhase(Camera& camera, Vec2 pointer);
  void releasePhase(Camera& camera, Vec2 pointer);
  void pullPhase(Camera& camera, Vec2 pointer);
  void aimPhase(Vec2 pointer);
};

}  // namespace ps
