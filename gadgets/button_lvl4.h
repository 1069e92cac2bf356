#pragma once
#include "core/object.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class GameObject;
class AudioSource;

// The push switch: the ball's first touch shows the pressed picture, takes
// the switch's box collider away (so it acts once and the ball passes
// through) and acts on `target` by the switch's mode. Only one mode counts:
// the first set, in the order of the fields. A mode that holds its target
// back until the press (an animation, a cannon, a fan, a hidden object)
// prepares it at start.
class ButtonLvl4 : public Behaviour {
 public:
  static constexpr const char* kName = "ButtonLvl4";
  static void describe(Fields<ButtonLvl4>& f);

  Sprite off;
  Ref<GameObject> target;
  bool pressed = false;
  bool animStart = false;
  bool objDisappear = false;
  bool animStop = false;
  bool cannonStart = false;
  bool fanStart = false;
  bool fanStop = false;
  bool objAppear = false;
  float timeToDisappear = 0.5f;  // kept for the scenes that set it; nothing reads it
  Ref<AudioSource> aS;

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  // False when the target, or the part of it that the mode needs, is missing.
  bool Act(GameObject& on);
};

}  // namespace ps
