/*
 * Compares the game state with the next button's interactable flag each frame and acts only when
 * the two disagree, so one win opens the banner once. Start must run first: it clears that flag
 * and finds the animator Update needs. Other game states change nothing.
 */
#include "boxmode/ui_manager.h"

#include "boxmode/box_names.h"
#include "boxmode/box_script.h"
#include "boxmode/game_manager.h"
#include "boxmode/random_quots.h"
#include "platform/animation/animator.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/ui/texts.h"
#include "platform/ui/ui.h"

namespace ps {

using namespace boxmode;

void UIManager::describe(Fields<UIManager>& f) {
  f.doc("Box-throw completion banner: opens with a quote while the level is won, closes when play resumes.");
  f.field("nextBtn", &UIManager::nextBtn, "The banner's next button; pressable exactly while the banner is up.");
  f.field("compBanner", &UIManager::compBanner, "The banner, with an animator: OpenTrigger, CloseTrigger.");
  f.field("quotsText", &UIManager::quotsText, "The label that shows the quote of the win.");
}

void UIManager::Start() {
  if (!nextBtn) return;
  // A button left pressable would read as a banner already up, and the first frame of play would
  // close it.
  nextBtn->interactable = false;
  if (compBanner) compBannerAnim = compBanner->GetComponent<Animator>();
}

void UIManager::Update() {
  if (!nextBtn) return;
  Runtime& rt = gameObject().runtime();
  const GameState state = GameManager::instance(rt).CurrentGameState();
  if (state == GameState::CompletedState && !nextBtn->interactable) {
    // Returning before the flag is set leaves the opening to be tried again next frame.
    if (!compBannerAnim) return;
    compBannerAnim->SetTrigger(trigger::kOpen);
    nextBtn->interactable = true;
    BoxScript::isBoxCloseReady(rt) = true;
    RandomQuots* quotes = RandomQuots::instance(rt).get();
    // An empty list leaves the label as it was.
    if (quotes && quotsText && !quotes->quotsText.empty()) Texts::of(gameObject().runtime()).setLabel(*quotsText, quotes->quotsStr());
  } else if (state == GameState::PlayState && nextBtn->interactable) {
    // Cleared before the animator check, so the button goes off even if the animator has since
    // been destroyed.
    nextBtn->interactable = false;
    if (!compBannerAnim) return;
    compBannerAnim->SetTrigger(trigger::kClose);
    BoxScript::isBoxOpenReady(rt) = true;
  }
}

}  // namespace ps
