/*
 * Slides the level list in and out and keeps the shared open flag in step with it. Opening first
 * moves the strip to the current level's page, then sets the animator's trigger and the flag;
 * closing reverses the last two. ObjectThrowScript polls the flag to keep its area off meanwhile,
 * and LevelLoaderScript clears it after a pick.
 */
#include "boxmode/scroll_view_controller.h"

#include "boxmode/box_names.h"
#include "boxmode/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/ui/ui.h"

namespace ps {

using namespace boxmode;

void ScrollViewController::describe(Fields<ScrollViewController>& f) {
  f.doc("Box-throw level list: opens on the current level's page of ten; home and Back lead to the menu.");
  f.field("LvlOpenBtn", &ScrollViewController::LvlOpenBtn, "The button that opens the list (read by nothing).");
  f.field("LvlCloseBtn", &ScrollViewController::LvlCloseBtn, "The button that closes the list (read by nothing).");
  f.field("levelScrollView", &ScrollViewController::levelScrollView,
          "The list's animator, with the triggers OpenTrigger and CloseTrigger.");
  f.field("ContentRect", &ScrollViewController::ContentRect,
          "The strip of all level buttons; its anchored x scrolls the pages.");
  f.method("onLevelOpen", &ScrollViewController::onLevelOpen);
  f.method("onLevelClose", &ScrollViewController::onLevelClose);
  f.method("onHomeClick", &ScrollViewController::onHomeClick);
}

bool& ScrollViewController::islevelOpen(Runtime& rt) {
  struct ListOpen {
    bool value;
  };
  return rt.owned<ListOpen>().value;
}

void ScrollViewController::Start() {
  islevelOpen(gameObject().runtime()) = false;
  // Has to be read before setLevelScrollPos first moves the strip, as every page position is
  // measured from it.
  if (ContentRect) startContentRectPosX = ContentRect->anchoredPosition.x;
}

void ScrollViewController::Update() {
  if (gameObject().runtime().input().GetKey(Key::Escape)) onHomeClick();
}

void ScrollViewController::onHomeClick() { gameObject().runtime().LoadScene(scene::kMenu); }

void ScrollViewController::onLevelOpen() {
  Runtime& rt = gameObject().runtime();
  setLevelScrollPos(GameManager::instance(rt).CurrentLevel(), kPageWidth);
  // Without an animator the flag stays false, so the throw area is not blocked by a list that
  // cannot slide in.
  if (!levelScrollView) return;
  levelScrollView->SetTrigger(trigger::kOpen);
  islevelOpen(rt) = true;
}

void ScrollViewController::onLevelClose() {
  if (!levelScrollView) return;
  levelScrollView->SetTrigger(trigger::kClose);
  islevelOpen(gameObject().runtime()) = false;
}

void ScrollViewController::setLevelScrollPos(int LevelNo, int offset) {
  if (!ContentRect) return;
  // LevelNo is the zero-based index, so 0 to 9 give page 0 and 10 starts page 1.
  const int page = LevelNo / kLevelsPerPage;
  // Measured from the start position and not the present one, so repeated openings do not add up.
  // Index 23 is page 2, which puts the strip 2560 units left of its start.
  ContentRect->anchoredPosition.x = startContentRectPosX - static_cast<float>(offset) * static_cast<float>(page);
}

}  // namespace ps
