#pragma once
#include "core/object.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class MeshRenderer;
class Runtime;

// The box textures of "Game": each box asks for its body's and its caps'
// texture by the level index when it starts.
class BoxThemeController : public Behaviour {
 public:
  static constexpr const char* kName = "BoxThemeController";
  static void describe(Fields<BoxThemeController>& f);

  Sprite TBlue, TGreen, TPink, TPurple, TYellow, TBlack;
  Sprite TBlueCap, TGreenCap, TPinkCap, TPurpleCap, TYellowCap, TBlackCap;

  // The last started in the runtime; never cleared.
  static Ref<BoxThemeController>& instance(Runtime& rt);

  void Start() override;
  // LevelNo: the 0-based level index.
  void setboxTheme(int LevelNo, MeshRenderer* _Renderer);
  void setboxCapTheme(int LevelNo, MeshRenderer* _Renderer);
};

}  // namespace ps
