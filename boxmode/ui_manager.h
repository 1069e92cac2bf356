#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

namespace ps {

template <class T>
class Fields;
class Animator;
class Button;
class Text;

// The completion banner of "Game": up, with its next button pressable and a
// random quote, from the first frame that sees the level won to the first
// that sees play again; it tells the box when to close and open.
class UIManager : public Behaviour {
 public:
  static constexpr const char* kName = "UIManager";
  static void describe(Fields<UIManager>& f);

  // Whether it is pressable is also the mark that the banner is up.
  Ref<Button> nextBtn;
  Ref<GameObject> compBanner;  // with an animator: OpenTrigger, CloseTrigger
  Ref<Text> quotsText;

  void Start() override;
  void Update() override;

 private:
  Ref<Animator> compBannerAnim;
};

}  // namespace ps
