#pragma once
#include <optional>
#include <vector>

#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Rigidbody2D;

// The swipe kick: a swipe anywhere on the screen sets the direction in which
// the ball is driven from then on (last point minus first), and each bulge of
// the swipe to one side becomes a sideways push, one every curveAfter
// seconds, so that a curved swipe gives a curved path.
class PlayerController2 : public Behaviour {
 public:
  static constexpr const char* kName = "PlayerController2";
  static void describe(Fields<PlayerController2>& f);

  float speed = 0.f;
  float curveAfter = 0.f;
  float curveAmount = 0.f;

  void Start() override;
  void Update() override;

  // What the last analysed swipe left: its drive direction (normalised once
  // it has been applied) and its bulges, none before the first analysis.
  Vec2 driveDirection() const { return direction; }
  const std::optional<std::vector<Vec2>>& curves() const { return curveOffsets; }
  const std::vector<Vec2>& track() const { return pointTrack; }

 private:
  Routine SavePoints();
  Routine CurvedForce();
  void analyse();

  std::vector<Vec2> pointTrack;
  bool mouseDown = false;
  bool kicked = false;
  Vec2 direction{};
  std::optional<std::vector<Vec2>> curveOffsets;
  Ref<Rigidbody2D> rb;
};

}  // namespace ps
