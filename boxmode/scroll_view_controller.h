#pragma once
#include "core/object.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Animator;
class Button;
class RectTransform;
class Runtime;

// The level list of "Game": a panel that slides open over the level, its
// buttons side by side on one strip, ten to a page; opening it shows the page
// of the current level. The home button and the Back key lead to "Menu".
class ScrollViewController : public Behaviour {
 public:
  static constexpr const char* kName = "ScrollViewController";
  static void describe(Fields<ScrollViewController>& f);

  static constexpr int kLevelsPerPage = 10;
  static constexpr int kPageWidth = 1280;  // canvas units between two pages of the strip

  Ref<Button> LvlOpenBtn;   // read by nothing
  Ref<Button> LvlCloseBtn;  // read by nothing
  Ref<Animator> levelScrollView;
  Ref<RectTransform> ContentRect;  // its anchored x scrolls the pages
  float startContentRectPosX = 0;  // taken at start: the x that shows the first page

  // Shared: the thrower keeps its throw area off while this is set. The list
  // starts closed with its scene, so a list left open when the player went
  // home no longer keeps the next visit's throw area off. The runtime's, so
  // it outlives the scene.
  static bool& islevelOpen(Runtime& rt);

  void Start() override;
  void Update() override;

  void onLevelOpen();
  void onLevelClose();
  void onHomeClick();
  void setLevelScrollPos(int LevelNo, int offset);
};

}  // namespace ps
