#pragma once
#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class LineRenderer;

// A plainer thrower for the box-throw ball, on an object with a collider:
// each press on it drops a new ball, a drag shows a five-point preview, and
// the release throws the ball with an impulse along the pull measured on the
// screen. It leaves the mode's state alone, keeps earlier balls, and writes
// a log line at each step.
class BallThrowScript : public Behaviour {
 public:
  static constexpr const char* kName = "BallThrowScript";
  static void describe(Fields<BallThrowScript>& f);

  Template ballTemplate;
  Ref<LineRenderer> pathLine;  // taken from its own object at start
  float speed = 0.1f;          // impulse per screen pixel of pull

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

 private:
  Vec3 GetWorldPosition(Vec3 inputPosition) const;
  void DisplayTrajectoryLineStrip(float distance);
  void SetTrajectoryLineStripsActive(bool active);

  Vec3 mMouseDownPos;  // screen pixels
  Vec3 mMouseUpPos;
  Vec3 mMouseDragPos;
  Ref<GameObject> ballObj;  // the ball of the last press
};

}  // namespace ps
