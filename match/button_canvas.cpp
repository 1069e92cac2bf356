#include "match/button_canvas.h"

#include "match/game_manager_new.h"
#include "match/names.h"
#include "platform/android/android_bridge.h"
#include "platform/animation/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/io/analytics.h"
#include "platform/io/preferences.h"
#include "platform/ui/texts.h"
#include "platform/ui/ui.h"
#include "services/ad_manager.h"

namespace ps {

void ButtonCanvas::describe(Fields<ButtonCanvas>& f) {
  f.doc("Level HUD: labels, information panel, free-ball prompt, win and lose panels and their buttons.");
  f.field("winPanel", &ButtonCanvas::winPanel, "Win panel, inactive until the level is won.");
  f.field("losePanel", &ButtonCanvas::losePanel, "Lose panel, inactive until the level is lost.");
  f.field("infoPanel", &ButtonCanvas::infoPanel,
          "Information panel's controller: states UIInfoPanelUp/UIInfoPanelDown, triggers Up/Down.");
  f.field("ballsText", &ButtonCanvas::ballsText, "Shows the balls left.");
  f.field("pinsText", &ButtonCanvas::pinsText, "Shows the pins standing.");
  f.field("stars", &ButtonCanvas::stars, "The win panel's three stars, first to third; switched on to light.");
  f.field("winSlogans", &ButtonCanvas::winSlogans, "Text ids of the win panel's slogans; one is picked per level start.");
  f.field("loseSlogans", &ButtonCanvas::loseSlogans, "Text ids of the lose panel's slogans; one is picked per level start.");
  f.field("winText", &ButtonCanvas::winText, "The win panel's slogan.");
  f.field("loseText", &ButtonCanvas::loseText, "The lose panel's slogan.");
  f.field("levelNumber", &ButtonCanvas::levelNumber, "Shows the level's number.");
  f.field("freeball", &ButtonCanvas::freeball, "Free-ball prompt, shown for 1.1 s after a free ball.");
  f.field("hintText", &ButtonCanvas::hintText, "The info panel's hint label.");
  f.field("hint", &ButtonCanvas::hint, "Text id of this level's hint; empty: the hint label keeps its own text.");
  f.field("title", &ButtonCanvas::title,
          "Text id of the level label for a scene that is no numbered level; empty: \"hud.level\" with the scene's "
          "name (\"Level N\", \"关卡 N\").");
  f.field("loseTitle", &ButtonCanvas::loseTitle, "The lose panel's title: says what lost the level.");
  f.field("outOfBallsTitle", &ButtonCanvas::outOfBallsTitle, "Text id of the title of a loss by the last ball spent.");
  f.field("bombTitle", &ButtonCanvas::bombTitle, "Text id of the title of a loss by a bomb.");
  f.field("laserTitle", &ButtonCanvas::laserTitle, "Text id of the title of a loss by the last ball spent in a laser.");
  f.method("Restart", &ButtonCanvas::Restart);
  f.method("LevelSelection", &ButtonCanvas::LevelSelection);
  f.method("Next", &ButtonCanvas::Next);
  f.method("ShowPlayerInfo", &ButtonCanvas::ShowPlayerInfo);
  f.method("Win", &ButtonCanvas::Win);
  f.method("Fail", &ButtonCanvas::Fail);
  f.method("Forward", &ButtonCanvas::Forward);
  f.method("Backward", &ButtonCanvas::Backward);
}

void ButtonCanvas::OnEnable() {
  Runtime& rt = gameObject().runtime();
  if (Analytics* analytics = rt.services().analytics) analytics->customEvent("Level" + rt.activeSceneName());
}

void ButtonCanvas::Start() {
  Runtime& rt = gameObject().runtime();
  if (Canvas* canvas = gameObject().GetComponent<Canvas>()) canvas->worldCamera = rt.mainCamera();
  // A level left from a paused moment must not start paused.
  rt.time().timeScale = 1.f;
  GameObject* referee = rt.FindWithTag(tag::kGameManager);
  if (!referee) return;
  gm = referee->GetComponent<GameManagerNew>();
  if (infoPanel) infoPanel->SetTrigger(info_panel::kDownTrigger);
  Texts& texts = Texts::of(rt);
  if (hintText && !hint.empty()) texts.setLabel(*hintText, hint);
  // Picked before the result is known, once per level start.
  if (!loseSlogans.empty() && loseText)
    texts.setLabel(*loseText,
                   loseSlogans[static_cast<std::size_t>(rt.random().Range(0, static_cast<int>(loseSlogans.size())))]);
  if (!winSlogans.empty() && winText)
    texts.setLabel(*winText,
                   winSlogans[static_cast<std::size_t>(rt.random().Range(0, static_cast<int>(winSlogans.size())))]);
  if (levelNumber) {
    if (title.empty())
      texts.setLabel(*levelNumber, text_id::kLevelTitle, {rt.activeSceneName()});
    else
      texts.setLabel(*levelNumber, title);
  }
}

void ButtonCanvas::Update() {
  Runtime& rt = gameObject().runtime();
  if (rt.input().GetKeyDown(Key::Escape)) LevelSelection();
  if (infoPanel && rt.input().GetMouseButtonDown() && infoPanel->IsInState(info_panel::kDownState))
    infoPanel->SetTrigger(info_panel::kUpTrigger);
  GameManagerNew* referee = gm.get();
  if (!referee) return;
  show(ballsText.get(), referee->noOfBalls, shownBalls_);
  show(pinsText.get(), referee->noOfPins, shownPins_);
}

void ButtonCanvas::show(Text* label, int count, int& shown) {
  if (!label || count == shown) return;
  label->text = "X   " + std::to_string(count);
  shown = count;
}

void ButtonCanvas::Restart() {
  Runtime& rt = gameObject().runtime();
  rt.LoadScene(rt.activeSceneIndex());
}

void ButtonCanvas::LevelSelection() {
  Runtime& rt = gameObject().runtime();
  // The list opens on the page of the level being left.
  if (Preferences* prefs = rt.services().prefs)
    prefs->SetInt(pref_key::kLevelNumber, levelAtBuildIndex(rt.activeSceneIndex()));
  rt.LoadScene(scene::kLevelSelection);
}

void ButtonCanvas::Next() {
  Runtime& rt = gameObject().runtime();
  rt.LoadScene(rt.activeSceneIndex() + 1);
}

void ButtonCanvas::Forward() { Next(); }

void ButtonCanvas::Backward() {
  Runtime& rt = gameObject().runtime();
  rt.LoadScene(rt.activeSceneIndex() - 1);
}

void ButtonCanvas::ShowPlayerInfo() {
  // The next ball after the last pin (or after a bomb) is no cue for the
  // hint: the result panel is the player's next step.
  if (resultShown()) return;
  if (infoPanel && infoPanel->IsInState(info_panel::kUpState)) infoPanel->SetTrigger(info_panel::kDownTrigger);
}

bool ButtonCanvas::resultShown() const {
  return (winPanel && winPanel->activeSelf()) || (losePanel && losePanel->activeSelf());
}

void ButtonCanvas::HideInfoPanel() {
  if (!infoPanel) return;
  // A "Down" asked for in this frame would bring it back over the panel.
  infoPanel->ResetTrigger(info_panel::kDownTrigger);
  if (infoPanel->IsInState(info_panel::kDownState)) infoPanel->SetTrigger(info_panel::kUpTrigger);
}

Routine ButtonCanvas::ShowFreeBall() {
  if (!freeball) co_return;
  freeball->SetActive(true);
  co_await WaitForSeconds{1.1f};
  // A second free ball within the 1.1 s does not extend the first prompt.
  if (freeball) freeball->SetActive(false);
}

void ButtonCanvas::Win() {
  // The referee may ask more than once (a win after a loss); open once.
  if (!winPanel || winPanel->activeSelf()) return;
  winPanel->SetActive(true);
  HideInfoPanel();
  RequestAd();
  Runtime& rt = gameObject().runtime();
  Preferences* prefs = rt.services().prefs;
  const int lit = prefs ? prefs->GetInt(pref_key::kStars) : 0;
  if (lit >= 1 && lit <= 3)
    for (std::size_t i = 0; i < static_cast<std::size_t>(lit) && i < stars.size(); ++i)
      if (Animator* star = stars[i].get()) star->setEnabled(true);
  // The level key is the scene's name; the level list opens the next level
  // from it. A win with no star left still completes the level.
  if (!prefs) return;
  prefs->SetInt(rt.activeSceneName(), 1);
  // The level list shows each level's best win: a poorer one keeps it.
  const int earned = lit >= 1 && lit <= kStarsPerLevel ? lit : 0;
  const std::string best = bestStarsKey(rt.activeSceneName());
  if (earned > prefs->GetInt(best)) prefs->SetInt(best, earned);
}

void ButtonCanvas::Fail() {
  // Called every frame once the level is lost.
  if (!losePanel || losePanel->activeSelf()) return;
  ShowLoseReason();
  RequestAd();
  losePanel->SetActive(true);
  HideInfoPanel();
}

void ButtonCanvas::ShowLoseReason() {
  const GameManagerNew* referee = gm.get();
  if (!referee || !loseTitle) return;
  const std::string* title = nullptr;
  switch (referee->loseReason) {
    case LoseReason::OutOfBalls: title = &outOfBallsTitle; break;
    case LoseReason::Bomb: title = &bombTitle; break;
    case LoseReason::Laser: title = &laserTitle; break;
    case LoseReason::None: break;
  }
  if (title && !title->empty()) Texts::of(gameObject().runtime()).setLabel(*loseTitle, *title);
}

void ButtonCanvas::RequestAd() {
  AdManager* ads = AdManager::Instance(gameObject().runtime()).get();
  if (!ads) return;
  // An activity that cannot show an advertisement must not cost the player
  // the result: the stars, the level key or the lose panel still follow.
  try {
    ads->ShowAD();
  } catch (const BridgeError& e) {
    gameObject().runtime().log().error(std::string("Interstitial not shown: ") + e.what());
  }
}

}  // namespace ps
