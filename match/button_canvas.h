#pragma once
#include "core/behaviour.h"
#include "core/object.h"

namespace ps {

template <class T>
class Fields;
class GameObject;

// The level's HUD. This holds the parts the referee and the ball drive: the
// win and lose panels and the free-ball prompt.
class ButtonCanvas : public Behaviour {
 public:
  static constexpr const char* kName = "ButtonCanvas";
  static void describe(Fields<ButtonCanvas>& f);

  Ref<GameObject> winPanel;
  Ref<GameObject> losePanel;
  Ref<GameObject> freeball;

  // After a ball is counted off and the next one is on the sling.
  void ShowPlayerInfo();
  // Runs on the HUD, not on the ball, so that it outlives the ball.
  Routine ShowFreeBall();
  void Win();
  void Fail();
};

}  // namespace ps
