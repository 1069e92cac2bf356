#include "match/game_manager_new.h"

#include <string>

#include "match/button_canvas.h"
#include "match/names.h"
#include "platform/engine/engine_names.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"

namespace ps {

void GameManagerNew::describe(Fields<GameManagerNew>& f) {
  f.doc("Referee of a pin level: decides win or loss from the ball and pin counters.");
  f.field("popupDelay", &GameManagerNew::popupDelay, "Seconds between the decision and the result panel.");
  f.field("noOfBalls", &GameManagerNew::noOfBalls, "Balls not yet counted off, the one on the sling included.");
  f.field("noOfPins", &GameManagerNew::noOfPins, "Pins standing; each pin adds itself at its start.");
  f.field("confetti", &GameManagerNew::confetti, "Effect cloned when the win panel opens.");
  f.field("gameOver", &GameManagerNew::gameOver, "Forced loss (a bomb sets it).");
  f.field("win", &GameManagerNew::win, "Unused flag.");
  f.field("stop", &GameManagerNew::stop, "Set once all pins are gone; ends the checking.");
  f.field("mainMenu", &GameManagerNew::mainMenu, "The main menu's referee: no HUD, no win panel, no ball lock.");
  f.field("lastBallOnLaser", &GameManagerNew::lastBallOnLaser,
          "The ball counted off last ended its shot in a laser; set by the ball.");
  f.field("loseReason", &GameManagerNew::loseReason,
          "What lost the level (None, OutOfBalls, Bomb, Laser): the first loss decided, for the lose panel.");
  f.method("AddPins", &GameManagerNew::AddPins);
  f.method("MinusPins", &GameManagerNew::MinusPins);
  f.method("CheckStatus", &GameManagerNew::CheckStatus);
}

void GameManagerNew::Start() {
  if (mainMenu) return;
  if (GameObject* hud = gameObject().runtime().FindWithTag(tag::kButtonCanvas)) buttonCanvas = hud->GetComponent<ButtonCanvas>();
}

void GameManagerNew::Update() {
  Runtime& rt = gameObject().runtime();
  if (!stop) {
    timer += rt.time().deltaTime;
    // Pins settle during the first second; a pin that falls over as the level
    // appears must not decide it before the player has seen it.
    if (timer >= 1.f) CheckingPins();
  }
  // Once won, the ball left on the sling must not be shot any more. A count
  // below zero means something counted out twice; leave the ball alone then.
  if (noOfPins == 0 && noOfBalls >= 1 && !mainMenu)
    if (GameObject* ball = rt.FindWithTag(tag::kPlayer)) ball->setLayer(kIgnorePointerLayer);
}

void GameManagerNew::AddPins() { noOfPins += 1; }

void GameManagerNew::MinusPins() { noOfPins -= 1; }

void GameManagerNew::CheckingPins() {
  if (noOfPins <= 0) {
    stop = true;
    Runtime& rt = gameObject().runtime();
    // The balls not yet counted off include the one whose flight knocked the
    // last pin, so a first-ball clear is worth all three stars.
    if (Preferences* prefs = rt.services().prefs) prefs->SetInt(pref_key::kStars, noOfBalls);
    rt.log().info("Stars- " + std::to_string(noOfBalls));
  }
  CheckStatus();
}

void GameManagerNew::CheckStatus() {
  if ((noOfBalls <= 0 && noOfPins > 0) || gameOver) {
    // The first cause stays: a bomb knocked off after the last ball was
    // spent did not lose the level, it was lost already.
    if (loseReason == LoseReason::None)
      loseReason = gameOver ? LoseReason::Bomb : lastBallOnLaser ? LoseReason::Laser : LoseReason::OutOfBalls;
    StartCoroutine(OnLose());
    return;
  }
  if (noOfBalls >= 0 && noOfPins <= 0) StartCoroutine(OnWin());
}

Routine GameManagerNew::OnLose() {
  co_await WaitForSeconds{popupDelay};
  if (!buttonCanvas) co_return;
  buttonCanvas->Fail();
  gameObject().runtime().log().info("GameOver");
}

Routine GameManagerNew::OnWin() {
  co_await WaitForSeconds{popupDelay};
  // Read after the wait: a bomb going off meanwhile turns the win into a loss.
  if (mainMenu || gameOver) co_return;
  if (!buttonCanvas) co_return;
  buttonCanvas->Win();
  Runtime& rt = gameObject().runtime();
  if (!rt.Instantiate(confetti)) co_return;
  rt.log().info("YouWin!");
}

}  // namespace ps
