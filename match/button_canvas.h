#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class GameObject;
class Animator;
class Text;
class GameManagerNew;

// The HUD of one pin level: the level's number, the balls and pins left, an
// information panel that gets out of the way at the first touch, the
// free-ball prompt and the win and lose panels. It finds the referee by its
// tag, so one HUD template serves every level.
class ButtonCanvas : public Behaviour {
 public:
  static constexpr const char* kName = "ButtonCanvas";
  static void describe(Fields<ButtonCanvas>& f);

  Ref<GameObject> winPanel;
  Ref<GameObject> losePanel;
  Ref<Animator> infoPanel;  // states "UIInfoPanelUp" / "UIInfoPanelDown", triggers "Up" / "Down"
  Ref<Text> ballsText;
  Ref<Text> pinsText;
  std::vector<Ref<Animator>> stars;  // first to third; switched on to light
  std::vector<std::string> winSlogans;
  std::vector<std::string> loseSlogans;
  Ref<Text> winText;
  Ref<Text> loseText;
  Ref<Text> levelNumber;
  Ref<GameObject> freeball;
  // What differs from level to level is text, set per scene on the one HUD
  // template as text ids (data/texts/): the info panel's hint (empty: the
  // label's own text stays) and a title for a scene that is not a numbered
  // level (empty: "hud.level" of the scene's name, "Level N" or "关卡 N").
  // The slogans and the lose titles below are text ids too.
  Ref<Text> hintText;
  std::string hint;
  std::string title;
  // The lose panel's title, and what it says for each way a level is lost
  // (the referee's reason); an empty text leaves the title as it is.
  Ref<Text> loseTitle;
  std::string outOfBallsTitle;
  std::string bombTitle;
  std::string laserTitle;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void Restart();
  void LevelSelection();
  void Next();
  // After a ball is counted off and the next one is on the sling; nothing
  // once a result panel is open.
  void ShowPlayerInfo();
  // Runs on the HUD, not on the ball, so that it outlives the ball.
  Routine ShowFreeBall();
  void Win();
  void Fail();
  void Forward();
  void Backward();

 private:
  void RequestAd();
  void ShowLoseReason();
  bool resultShown() const;
  // Sends the info panel out of sight, where it stays: a result panel opens.
  void HideInfoPanel();
  static void show(Text* label, int count, int& shown);

  Ref<GameManagerNew> gm;
  int shownBalls_ = -1, shownPins_ = -1;  // what the labels say, to rewrite them only on a change
};

}  // namespace ps
