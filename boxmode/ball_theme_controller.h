#pragma once
#include "core/object.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class MeshRenderer;

// On the ball's template: each new ball takes the texture of the current
// level's colour band.
class BallThemeController : public Behaviour {
 public:
  static constexpr const char* kName = "BallThemeController";
  static void describe(Fields<BallThemeController>& f);

  Sprite TBlue, TGreen, TPink, TPurple, TYellow, TBlack;

  void Start() override;
  void setTheme(int LevelNo);  // the 1-based level number

 private:
  Ref<MeshRenderer> _Renderer;
};

}  // namespace ps
