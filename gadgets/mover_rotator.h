#pragma once
#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class GameObject;

// Spins its object and swings it between where it started and `endPos`. The
// swing is at `endPos` from the first frame, back at the start after
// pi / (2 moveSpeed) seconds and at `endPos` again after pi / moveSpeed.
class MoverRotator : public Behaviour {
 public:
  static constexpr const char* kName = "MoverRotator";
  static void describe(Fields<MoverRotator>& f);

  bool isRotate = false;
  bool isMovable = false;
  float rotateSpeed = 0.f;  // 10 x this, degrees a second
  float moveSpeed = 0.f;
  Ref<GameObject> endPos;  // read every frame, so it may move
  float startTime = 0.f;   // the swing's clock
  Vec3 startPos{};         // the object's world position at start

  void Start() override;
  void Update() override;
};

}  // namespace ps
