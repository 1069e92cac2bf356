#pragma once
#include "boxmode/box_names.h"
#include "boxmode/box_prefs.h"
#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Animator;
class Button;

// One button of the box-throw level list. Its object is named with its level
// number ("1", "2", ...); it is pressable once that level has been reached
// in this visit, and a press builds the level in place of the current one.
class LevelLoaderScript : public Behaviour {
 public:
  static constexpr const char* kName = "LevelLoaderScript";
  static void describe(Fields<LevelLoaderScript>& f);

  Ref<Animator> ScrollLevel;  // the list's animator, closed after a pick

  void Start() override;
  void Update() override;

  void OnLevelBtnClick();

  int levelIndex() const { return intLevelValue; }

 private:
  int intLevelValue = 0;
  Ref<Button> btn;
  boxmode::ShownPref reached_{boxmode::pref_key::kLevelNos};
};

}  // namespace ps
