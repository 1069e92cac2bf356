/*
 * Holds the box textures and puts the right one on a renderer passed in by the caller. Start
 * publishes the controller in the runtime, where boxes look it up; they then call the two setters
 * with a 0-based level index, which is turned into a level number and from that into a band. Start
 * therefore has to run before the boxes ask.
 */
#include "boxmode/box_theme_controller.h"

#include "boxmode/theme_band.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/render3d/mesh_renderer.h"

namespace ps {

void BoxThemeController::describe(Fields<BoxThemeController>& f) {
  f.doc("Box-throw box textures by colour band: the body's and the caps' (ten levels a band).");
  f.field("TBlue", &BoxThemeController::TBlue, "Box body of levels 1-10.");
  f.field("TGreen", &BoxThemeController::TGreen, "Box body of levels 11-20.");
  f.field("TPink", &BoxThemeController::TPink, "Box body of levels 21-30.");
  f.field("TPurple", &BoxThemeController::TPurple, "Box body of levels 31-40.");
  f.field("TYellow", &BoxThemeController::TYellow, "Box body of levels 41-50.");
  f.field("TBlack", &BoxThemeController::TBlack, "Box body of levels 51 on, and the caps from level 61 on.");
  f.field("TBlueCap", &BoxThemeController::TBlueCap, "Box caps of levels 1-10.");
  f.field("TGreenCap", &BoxThemeController::TGreenCap, "Box caps of levels 11-20.");
  f.field("TPinkCap", &BoxThemeController::TPinkCap, "Box caps of levels 21-30.");
  f.field("TPurpleCap", &BoxThemeController::TPurpleCap, "Box caps of levels 31-40.");
  f.field("TYellowCap", &BoxThemeController::TYellowCap, "Box caps of levels 41-50.");
  f.field("TBlackCap", &BoxThemeController::TBlackCap, "Box caps of levels 51-60.");
}

// The slot belongs to the runtime, so separate runtimes do not see each other's controller. It is
// returned by reference because Start assigns through it.
Ref<BoxThemeController>& BoxThemeController::instance(Runtime& rt) {
  struct Published {
    Ref<BoxThemeController> value;
  };
  return rt.owned<Published>().value;
}

// A controller that starts later replaces the earlier one.
void BoxThemeController::Start() { instance(gameObject().runtime()) = this; }

namespace {
// Index i is level number i + 1; widened so that the largest index still has one.
ThemeBand bandOfIndex(int levelIndex) { return themeBandOfLevelNumber(static_cast<long long>(levelIndex) + 1); }
}  // namespace

// Index 9 is level 10 and still takes TBlue; index 10 is level 11 and takes TGreen. A null
// renderer is ignored.
void BoxThemeController::setboxTheme(int LevelNo, MeshRenderer* _Renderer) {
  if (!_Renderer) return;
  const BandTextures textures{&TBlue, &TGreen, &TPink, &TPurple, &TYellow, &TBlack, &TBlack};
  _Renderer->material().SetTexture(Material::kMainTex, textures.of(bandOfIndex(LevelNo)));
}

// Works like setboxTheme but tells the last two bands apart: index 59 is level 60 and takes
// TBlackCap, index 60 is level 61 and takes TBlack.
void BoxThemeController::setboxCapTheme(int LevelNo, MeshRenderer* _Renderer) {
  if (!_Renderer) return;
  // Past the last band the caps take the body's black, not their own.
  const BandTextures textures{&TBlueCap, &TGreenCap, &TPinkCap, &TPurpleCap, &TYellowCap, &TBlackCap, &TBlack};
  _Renderer->material().SetTexture(Material::kMainTex, textures.of(bandOfIndex(LevelNo)));
}

}  // namespace ps
