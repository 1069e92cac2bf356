#pragma once
#include <string>

#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// The ways between the launchers' scenes: a button opens a scene by name,
// and the back button or the Back key returns to `backScene`.
class LauncherMenu : public Behaviour {
 public:
  static constexpr const char* kName = "LauncherMenu";
  static void describe(Fields<LauncherMenu>& f);

  std::string backScene;

  void Update() override;
  void Open(const std::string& scene);
  void Back();
};

}  // namespace ps
