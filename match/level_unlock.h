#pragma once
#include "core/object.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Button;
class Image;
class Text;

// One level button of the level list. Its look follows the saved progress
// every frame: open once the level before it has been won. It is also where
// the D key wipes all saved data.
class LevelUnlock : public Behaviour {
 public:
  static constexpr const char* kName = "LevelUnlock";
  static void describe(Fields<LevelUnlock>& f);

  int previousLevel = 0;  // the level whose win opens this button: its own number minus 1
  Sprite locked;          // the pin image while locked
  Sprite unlockedHolder;  // the pin image while open
  bool lvl1 = false;      // open whatever the store says

  void Update() override;

 private:
  // Found anew each frame: the first text on the object or below it, the
  // image on the first child and the button on the object.
  Ref<Text> text;
  Ref<Image> pinImage;
  Ref<Button> button;
};

}  // namespace ps
