/*
 * Textures the ball once at its start: Start caches the mesh renderer and hands the current
 * level's number to setTheme, which picks a sprite by colour band and writes it to the material's
 * main texture. Until Start has found a renderer, setTheme does nothing.
 */
#include "boxmode/ball_theme_controller.h"

#include "boxmode/game_manager.h"
#include "boxmode/theme_band.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/render3d/mesh_renderer.h"

namespace ps {

void BallThemeController::describe(Fields<BallThemeController>& f) {
  f.doc("On the box-throw ball: textured at its start by the colour band of the current level.");
  f.field("TBlue", &BallThemeController::TBlue, "Ball of levels 1-10.");
  f.field("TGreen", &BallThemeController::TGreen, "Ball of levels 11-20.");
  f.field("TPink", &BallThemeController::TPink, "Ball of levels 21-30.");
  f.field("TPurple", &BallThemeController::TPurple, "Ball of levels 31-40.");
  f.field("TYellow", &BallThemeController::TYellow, "Ball of levels 41-50.");
  f.field("TBlack", &BallThemeController::TBlack, "Ball of levels 51 on.");
}

void BallThemeController::Start() {
  _Renderer = gameObject().GetComponent<MeshRenderer>();
  // CurrentLevel is a 0-based index, while setTheme takes the 1-based number, so index 10 becomes
  // level 11 and gets TGreen.
  setTheme(GameManager::instance(gameObject().runtime()).CurrentLevel() + 1);
}

void BallThemeController::setTheme(int LevelNo) {
  if (!_Renderer) return;
  // One entry per band, in band order; the last two share TBlack.
  const BandTextures textures{&TBlue, &TGreen, &TPink, &TPurple, &TYellow, &TBlack, &TBlack};
  _Renderer->material().SetTexture(Material::kMainTex, textures.of(themeBandOfLevelNumber(LevelNo)));
}

}  // namespace ps
