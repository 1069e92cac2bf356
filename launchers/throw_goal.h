#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class GameObject;

// The goal of the drag-and-throw's level: the ball (tagged "Player")
// touching it scores once, logs "Goal!" and shows `panel`.
class ThrowGoal : public Behaviour {
 public:
  static constexpr const char* kName = "ThrowGoal";
  static void describe(Fields<ThrowGoal>& f);

  Ref<GameObject> panel;

  void OnCollisionEnter(const Collision3D& collision) override;

 private:
  bool scored = false;
};

}  // namespace ps
