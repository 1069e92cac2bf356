#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
class ButtonCanvas;

// The referee of one pin level: counts the balls still to play and the pins
// still standing, and hands the outcome to the HUD. It keeps no lists; pins
// count themselves in and out and the ball counts itself off.
class GameManagerNew : public Behaviour {
 public:
  static constexpr const char* kName = "GameManagerNew";
  static void describe(Fields<GameManagerNew>& f);

  float popupDelay = 2.f;
  int noOfBalls = 3;
  int noOfPins = 0;
  Template confetti;
  bool gameOver = false;
  bool win = false;  // kept for scenes that set it; nothing reads it
  bool stop = false;
  bool mainMenu = false;

  void Start() override;
  void Update() override;
  void AddPins();
  void MinusPins();
  // Also called by a bomb right after it sets gameOver.
  void CheckStatus();

 private:
  void CheckingPins();
  Routine OnLose();
  Routine OnWin();

  float timer = 0.f;  // seconds since the level began; never reset
  Ref<ButtonCanvas> buttonCanvas;
};

}  // namespace ps
