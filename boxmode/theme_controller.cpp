/*
 * Publishes the last started background controller through the runtime and, given a 1-based level
 * number, swaps the main texture of the background's material. The choice goes from number to band
 * to Sprite, so the ten-level limits stay in theme_band and only the textures belong here.
 */
#include "boxmode/theme_controller.h"

#include <string>

#include "boxmode/theme_band.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/render3d/mesh_renderer.h"

namespace ps {

void ThemeController::describe(Fields<ThemeController>& f) {
  f.doc("Box-throw background: textured by the colour band of each level built (ten levels a band).");
  f.field("BGRenderer", &ThemeController::BGRenderer, "The background's renderer.");
  f.field("TBlue", &ThemeController::TBlue, "Background of levels 1-10.");
  f.field("TGreen", &ThemeController::TGreen, "Background of levels 11-20.");
  f.field("TPink", &ThemeController::TPink, "Background of levels 21-30.");
  f.field("TPurple", &ThemeController::TPurple, "Background of levels 31-40.");
  f.field("TYellow", &ThemeController::TYellow, "Background of levels 41-50.");
  f.field("TBlack", &ThemeController::TBlack, "Background of levels 51 on.");
}

Ref<ThemeController>& ThemeController::InstanceTheme(Runtime& rt) {
  struct Published {
    Ref<ThemeController> value;
  };
  return rt.owned<Published>().value;
}

void ThemeController::Start() { InstanceTheme(gameObject().runtime()) = this; }

void ThemeController::setTheme(int LevelNo) {
  gameObject().runtime().log().info("LevelNo   " + std::to_string(LevelNo));
  if (!BGRenderer) return;
  // The entries follow the field order of BandTextures, with the last one for Outside. TBlack
  // stands twice, so level 61 and level 0 get the same background as level 51.
  const BandTextures textures{&TBlue, &TGreen, &TPink, &TPurple, &TYellow, &TBlack, &TBlack};
  // Level 23 falls in the pink band and picks TPink; the pointer passed on refers to this
  // component's own Sprite.
  BGRenderer->material().SetTexture(Material::kMainTex, textures.of(themeBandOfLevelNumber(LevelNo)));
}

}  // namespace ps
