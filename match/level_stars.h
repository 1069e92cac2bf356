#pragma once
#include <vector>

#include "core/object.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class GameObject;
class Image;

// The best win of one level, as stars under its button in the level list:
// shown while the button is open, lit from the store's best-stars key of
// the level each frame (so delete-everything shows at once).
class LevelStars : public Behaviour {
 public:
  static constexpr const char* kName = "LevelStars";
  static void describe(Fields<LevelStars>& f);

  int level = 0;                  // the button's level
  Ref<GameObject> row;            // holds the stars; hidden while the button is locked
  std::vector<Ref<Image>> stars;  // first to third
  Sprite full;
  Sprite empty;

  void Update() override;
};

// How many stars the level's best win lit, 0 to 3, from the store; 0 for a
// level that is not won.
int bestStars(const class Preferences* prefs, int level);

}  // namespace ps
