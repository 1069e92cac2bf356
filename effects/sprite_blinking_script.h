#pragma once
#include "core/routine.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Makes the object's sprite blink: shown 0.05 s, hidden 0.05 s, for as long
// as the object is active, with at least one frame shown between blinks.
class SpriteBlinkingScript : public Behaviour {
 public:
  static constexpr const char* kName = "SpriteBlinkingScript";
  static void describe(Fields<SpriteBlinkingScript>& f);

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  Routine spriteBlink();

  bool isReady = false;  // the next frame may start a blink
  // A blink ends with its object's deactivation, possibly while the sprite
  // is hidden; then it is owed a fresh start when the object comes back.
  bool cutShort_ = false;
};

}  // namespace ps
