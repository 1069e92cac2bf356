#pragma once
#include <array>
#include <utility>

#include "core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"  // a Template reads its prototype
#include "platform/engine/template_ref.h"

namespace ps {

template <class T>
class Fields;
template <class E>
struct EnumNames;  // see field_codecs.h
class ButtonCanvas;

// What lost a level, as the lose panel tells the player: a bomb went off, or
// the last ball was spent with pins standing (on a laser, or any other way).
enum class LoseReason { None, OutOfBalls, Bomb, Laser };

template <>
struct EnumNames<LoseReason> {
  static constexpr std::array<std::pair<LoseReason, const char*>, 4> names{{{LoseReason::None, "None"},
                                                                            {LoseReason::OutOfBalls, "OutOfBalls"},
                                                                            {LoseReason::Bomb, "Bomb"},
                                                                            {LoseReason::Laser, "Laser"}}};
};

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
  // Set by the ball as it is counted off: whether its shot ended in a laser.
  bool lastBallOnLaser = false;
  // The first loss decided, kept for the lose panel; None until then.
  LoseReason loseReason = LoseReason::None;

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
