#include "launchers/launcher_menu.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

void LauncherMenu::describe(Fields<LauncherMenu>& f) {
  f.doc("Opens the launchers' scenes by name; the back button and the Back key return to backScene.");
  f.field("backScene", &LauncherMenu::backScene, "Scene that Back and the Back key load.");
  f.method("Open", &LauncherMenu::Open);
  f.method("Back", &LauncherMenu::Back);
}

void LauncherMenu::Update() {
  // Last in the scene's order, this request is the one that stands should the
  // level's own HUD also answer the key.
  if (gameObject().runtime().input().GetKeyDown(Key::Escape)) Back();
}

void LauncherMenu::Open(const std::string& scene) { gameObject().runtime().LoadScene(scene); }

void LauncherMenu::Back() {
  if (!backScene.empty()) gameObject().runtime().LoadScene(backScene);
}

}  // namespace ps
