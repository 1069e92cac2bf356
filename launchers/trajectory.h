#pragma once
#include <vector>

#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class GameObject;

// The drag-and-throw: a press anywhere makes the ball (hidden) at the
// thrower, dragging turns the thrower toward the pointer and shows the
// ballistic arc in dots, and letting go throws the ball with an impulse
// toward the pointer, power per world unit of distance. One throw; then the
// behaviour rests for the rest of the scene.
class Trajectory : public Behaviour {
 public:
  static constexpr const char* kName = "Trajectory";
  static void describe(Fields<Trajectory>& f);

  Template TrajectoryPointTemplate;  // the dot: needs a SpriteRenderer
  Template BallTemplate;             // the ball: needs a Rigidbody3D

  void Start() override;
  void Update() override;

  // The dots in order of flight time, and the ball once made.
  const std::vector<Ref<GameObject>>& dots() const { return trajectoryPoints; }
  GameObject* thrownBall() const { return ball.get(); }
  bool thrown() const { return isBallThrown; }

 private:
  void createBall();
  void throwBall();
  void setTrajectoryPoints(Vec3 pStartPosition, Vec3 pVelocity);
  Vec3 pointerWorld() const;

  Ref<GameObject> ball;
  bool isPressed = false;
  bool isBallThrown = false;
  float power = 25.f;
  int numOfTrajectoryPoints = 30;
  std::vector<Ref<GameObject>> trajectoryPoints;
};

}  // namespace ps
