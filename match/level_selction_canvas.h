#pragma once
#include <string>

#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class RectTransform;

// The level list: one long scrolling column of the 250 level buttons, opened
// on the page of twelve that holds the level the player just left. Its
// buttons load their level; the Back key leads to the main menu.
class LevelSelctionCanvas : public Behaviour {
 public:
  static constexpr const char* kName = "LevelSelctionCanvas";
  static void describe(Fields<LevelSelctionCanvas>& f);

  static constexpr int kPageSize = 12;

  Ref<RectTransform> levelContainer;  // moving its anchored position scrolls the list
  float difference = 1518.f;          // between the positions that show two neighbouring pages
  float initialValue = 13922.f;       // the position that shows the first page

  void Start() override;
  void Update() override;

  void GoToLevel(const std::string& levelNumber);
  void UnlockAll();
  // The header's back button, as the Back key: loads "MainMenu".
  void MainMenu();

 private:
  void ParticularLevel();
};

}  // namespace ps
