#pragma once
#include "core/object.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class MeshRenderer;
class Runtime;

// The background of "Game", textured by the level's colour band after each
// level is built.
class ThemeController : public Behaviour {
 public:
  static constexpr const char* kName = "ThemeController";
  static void describe(Fields<ThemeController>& f);

  Ref<MeshRenderer> BGRenderer;
  Sprite TBlue, TGreen, TPink, TPurple, TYellow, TBlack;

  // The last started in the runtime; never cleared.
  static Ref<ThemeController>& InstanceTheme(Runtime& rt);

  void Start() override;
  // LevelNo: the 1-based level number. Logs it every time, changed or not.
  void setTheme(int LevelNo);
};

}  // namespace ps
