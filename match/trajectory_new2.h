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
class PlayerController1New;

// The dotted path shown while the slingshot ball is pulled, and the launch
// impulse when it is let go. The pull runs from the ball's start position to
// the pointer, mirrored, at most maxStretch long, times power.
class TrajectoryNew2 : public Behaviour {
 public:
  static constexpr const char* kName = "TrajectoryNew2";
  static void describe(Fields<TrajectoryNew2>& f);

  float maxStretch = 3.f;
  Template TrajectoryPointTemplate;
  bool isBallThrown = false;
  float power = 15.f;
  int numOfTrajectoryPoints = 10;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  // Fresh hidden dots; also after a free ball.
  void InstantiateTrajectoryPoints();
  Vec2 GetForceFrom(Vec3 fromPos, Vec3 toPos) const;

 private:
  void throwBall();
  void setTrajectoryPoints(Vec3 pStartPosition, Vec3 pVelocity);
  // False when a dot it reached for is missing.
  bool deleteTrajectoryPoints();

  bool isPressed = false;
  // The newest dots first; older entries may be dots already destroyed.
  std::vector<Ref<GameObject>> trajectoryPoints;
  Vec2 desiredPos{};
  Ref<PlayerController1New> pc;
  Vec2 initialPos{};
  bool maximumstretch = false;
};

}  // namespace ps
