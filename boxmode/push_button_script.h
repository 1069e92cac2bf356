#pragma once
#include "core/object.h"
#include "core/vec.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Animator;
struct Collision3D;

// A button in a box-throw level that sinks when the ball hits it, working
// another object's animation, and rises again at the next press anywhere on
// the screen or 2 seconds later, whichever comes first.
class PushButtonScript : public Behaviour {
 public:
  static constexpr const char* kName = "PushButtonScript";
  static void describe(Fields<PushButtonScript>& f);

  static constexpr float kRiseDelay = 2.f;  // seconds down after the ball's hit

  Ref<Animator> TaskAnim;  // the worked object's: DownTrigger, UpTrigger

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision3D& collision) override;

 private:
  void PushEnable();
  void PushDisable();

  Vec3 startPos;  // raised
  Vec3 endPos;    // sunk, 0.2 below
};

}  // namespace ps
