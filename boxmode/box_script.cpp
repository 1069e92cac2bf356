/*
 * Dresses the box at its start and then plays its closing or opening show on cue. Update polls the
 * game state and two flags kept in the runtime; a show runs only when a flag is up and the state
 * matches, so a flag raised early waits for its state.
 */
#include "boxmode/box_script.h"

#include "boxmode/box_names.h"
#include "boxmode/box_theme_controller.h"
#include "boxmode/game_manager.h"
#include "core/color.h"
#include "platform/animation/animator.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/render/drawing_components.h"
#include "platform/render3d/light.h"
#include "platform/render3d/mesh_renderer.h"

namespace ps {

using namespace boxmode;

void BoxScript::describe(Fields<BoxScript>& f) {
  f.doc("The box of a box-throw level: textured by level; closes green with a smile on a win, opens red again.");
  f.field("signalLight", &BoxScript::signalLight, "Red while the box is open, green once the level is won.");
  f.field("blastPart", &BoxScript::blastPart, "The burst played when the box closes on a win.");
  f.field("smileFace", &BoxScript::smileFace, "Shown after a win.");
  f.field("cryingFace", &BoxScript::cryingFace, "Only ever hidden.");
  f.field("idleFace", &BoxScript::idleFace, "Shown while the box is open.");
}

bool& BoxScript::isBoxCloseReady(Runtime& rt) {
  struct CloseCue {
    bool value;
  };
  // CloseCue is a type of its own so that the runtime keeps this flag apart from the OpenCue one.
  return rt.owned<CloseCue>().value;
}

bool& BoxScript::isBoxOpenReady(Runtime& rt) {
  struct OpenCue {
    bool value;
  };
  return rt.owned<OpenCue>().value;
}

void BoxScript::Start() {
  Runtime& rt = gameObject().runtime();
  // The theme controller publishes itself in its own Start. If none is published when the box
  // starts, the box keeps the textures it came with.
  BoxThemeController* themes = BoxThemeController::instance(rt).get();
  if (!themes) return;
  const int level = GameManager::instance(rt).CurrentLevel();
  GameObject& box = gameObject();
  // Child 0 is skipped. A missing child ends the loop, so the parts after it stay untextured too.
  for (std::size_t i : {1u, 2u, 3u}) {
    GameObject* part = box.child(i);
    if (!part) return;
    auto* renderer = part->GetComponent<MeshRenderer>();
    if (i == 1)
      themes->setboxTheme(level, renderer);
    else
      themes->setboxCapTheme(level, renderer);
  }
}

void BoxScript::Update() {
  Runtime& rt = gameObject().runtime();
  const GameState state = GameManager::instance(rt).CurrentGameState();
  if (state == GameState::CompletedState && isBoxCloseReady(rt)) {
    // Lowered before the show so that one raise gives one trigger; left up, it would fire the
    // trigger again every frame.
    isBoxCloseReady(rt) = false;
    closingShow();
  }
  if (state == GameState::PlayState && isBoxOpenReady(rt)) {
    isBoxOpenReady(rt) = false;
    openingShow();
  }
}

// Goes from animator to light to burst to faces, and the first one missing ends the show there.
void BoxScript::closingShow() {
  auto* animator = gameObject().GetComponent<Animator>();
  if (!animator) return;
  animator->SetTrigger(trigger::kClose);
  if (!signalLight) return;
  signalLight->color = Color{0, 1, 0, 1};
  if (!blastPart) return;
  blastPart->Play();
  // The faces change together or not at all, so two are never left showing by a half-done switch.
  if (!smileFace || !cryingFace || !idleFace) return;
  smileFace->SetActive(true);
  cryingFace->SetActive(false);
  idleFace->SetActive(false);
}

// The reverse of closingShow, without a burst.
void BoxScript::openingShow() {
  auto* animator = gameObject().GetComponent<Animator>();
  if (!animator) return;
  animator->SetTrigger(trigger::kOpen);
  if (!signalLight) return;
  signalLight->color = Color{1, 0, 0, 1};
  if (!smileFace || !cryingFace || !idleFace) return;
  smileFace->SetActive(false);
  cryingFace->SetActive(false);
  idleFace->SetActive(true);
}

}  // namespace ps
