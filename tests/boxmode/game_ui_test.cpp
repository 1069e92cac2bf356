// The level list and the completion banner of the fixture "Game": three level
// buttons named "1" to "3" on a strip that starts at x = 40, the list's and
// the banner's animators (Closed and Open, on OpenTrigger and CloseTrigger),
// and three quotes.
#include <gtest/gtest.h>

#include <string>

#include "boxmode/box_script.h"
#include "boxmode/game_controller.h"
#include "boxmode/level_loader_script.h"
#include "boxmode/random_quots.h"
#include "boxmode/scroll_view_controller.h"
#include "boxmode/ui_manager.h"
#include "platform/animation/animator.h"
#include "platform/render3d/text_mesh.h"
#include "platform/ui/ui.h"
#include "tests/boxmode/box_game.h"

namespace ps {
namespace {

// Drives the level list and the completion banner through the controller, the list's calls and
// button clicks, then reads the widgets back. The progress stored under "levelNos" decides which
// level buttons can be pressed, and the game state raises or lowers the banner. SetUp runs two
// frames because the first level is built in the second, so each test starts with a level in
// place. Buttons are numbered from 1, level indexes from 0. Widgets and animators follow a change
// a frame later, hence the frame steps before their checks.
class GameUiTest : public ::testing::Test, protected boxtest::BoxGame {
 protected:
  void SetUp() override {
    rt.loadSceneNow("Game");
    frames(2);
    canvas = rt.Find("Canvas");
    controller = rt.Find("GameController")->GetComponent<GameController>();
    list = canvas->GetComponent<ScrollViewController>();
  }
  // The lookup is not checked for null, so n must be 1 to 3, the buttons the fixture has.
  GameObject& levelButton(int n) { return *canvas->findChild("LevelList/Content/" + std::to_string(n)); }
  bool isOpen(int n) { return levelButton(n).GetComponent<Button>()->interactable; }
  Animator& animator(const char* path) { return *canvas->findChild(path)->GetComponent<Animator>(); }
  // Judges the banner by its Next button, which changes a frame before the animator's state is
  // checked.
  bool bannerUp() { return canvas->findChild("Banner/Next")->GetComponent<Button>()->interactable; }
  std::string quote() { return canvas->findChild("Banner/Quote")->GetComponent<Text>()->text; }

  GameObject* canvas = nullptr;
  GameController* controller = nullptr;
  ScrollViewController* list = nullptr;
};

TEST_F(GameUiTest, OnlyTheFirstLevelIsOpenAtFirstAndANextLevelOpensItsButtonANextFrame) {
  EXPECT_TRUE(isOpen(1));
  EXPECT_FALSE(isOpen(2));
  EXPECT_FALSE(isOpen(3));
  EXPECT_EQ(levelButton(2).findChild("Label")->GetComponent<Text>()->text, "2");
  controller->OnLevelCompletion();
  // Stores 1 as the furthest index, which opens the buttons up to number 2 and leaves 3 shut.
  controller->onNextLevel();
  frames(1);
  EXPECT_TRUE(isOpen(2));
  EXPECT_FALSE(isOpen(3));
}

// The buttons read the stored level only when the store has changed: every
// kind of change still shows the frame after it.
TEST_F(GameUiTest, TheButtonsShowEveryChangeOfTheStoredLevelANextFrame) {
  // Writes past the controller, so the buttons can learn of the change only from the store itself.
  // Index 2 belongs to button 3.
  prefs->SetInt("levelNos", 2);
  frames(1);
  EXPECT_TRUE(isOpen(3));
  prefs->SetInt("levelNos", 1);
  frames(1);
  EXPECT_TRUE(isOpen(2));
  EXPECT_FALSE(isOpen(3));
  // With the key gone the progress counts as 0, and only the first level stays open.
  prefs->DeleteAll();
  frames(1);
  EXPECT_FALSE(isOpen(2));
  // Another store, holding another value, is read afresh.
  Preferences other(folder / "other.json", rt.log());
  // Filled before it is handed over, so the swap of stores is the only thing left for the buttons
  // to notice.
  other.SetInt("levelNos", 2);
  rt.services().prefs = &other;
  frames(1);
  EXPECT_TRUE(isOpen(3));
  // The first store must go back in before the test ends, because the other one is a local that is
  // destroyed before the runtime.
  rt.services().prefs = prefs;
  frames(1);
  EXPECT_FALSE(isOpen(2));
}

// Each page of ten levels moves the strip 1280 to the left of its start at 40. Index 14 lies on
// page 14 / 10 = 1, so x is 40 - 1280 = -1240.
struct PageCase {
  int levelIndex;
  float x;
};

class GameUiPageTest : public GameUiTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(GameUiPageTest, OpeningTheListScrollsToThePageOfTenThatHoldsTheCurrentLevel) {
  // Only the index is set and no level is built, so indexes past the fixture's three levels can be
  // used to test the scrolling.
  gm().setCurrentLevel(GetParam().levelIndex);
  list->onLevelOpen();
  EXPECT_EQ(list->ContentRect->anchoredPosition.x, GetParam().x);
  EXPECT_TRUE(ScrollViewController::islevelOpen(rt));
  // The scroll position and the open flag are set within the call; the animator needs a frame.
  frames(1);
  EXPECT_TRUE(animator("LevelList").IsInState("Open"));
  list->onLevelClose();
  frames(1);
  EXPECT_FALSE(ScrollViewController::islevelOpen(rt));
  EXPECT_TRUE(animator("LevelList").IsInState("Closed"));
}

INSTANTIATE_TEST_SUITE_P(Pages, GameUiPageTest,
                         ::testing::Values(PageCase{0, 40}, PageCase{9, 40}, PageCase{10, 40 - 1280},
                                           PageCase{14, 40 - 1280}, PageCase{25, 40 - 2560}),
                         [](const auto& info) { return "Index" + std::to_string(info.param.levelIndex); });

TEST_F(GameUiTest, APickBuildsThatLevelANextFrameAndClosesTheList) {
  // Going forward twice raises the stored progress to 2 and opens button 3. Going back twice
  // returns to level 1 without lowering that progress.
  controller->onNextLevel();
  controller->onNextLevel();
  frames(2);
  controller->onPreviousLevel();
  controller->onPreviousLevel();
  frames(1);
  list->onLevelOpen();
  frames(1);
  // The index and the list's flag change within the click, while the level itself is replaced in
  // the next frame.
  levelButton(3).GetComponent<Button>()->click();
  EXPECT_EQ(gm().CurrentLevel(), 2);
  EXPECT_FALSE(ScrollViewController::islevelOpen(rt));
  frames(1);
  EXPECT_NE(rt.Find("Level 3"), nullptr);
  EXPECT_EQ(rt.Find("Level 1"), nullptr);
  EXPECT_TRUE(animator("LevelList").IsInState("Closed"));
  EXPECT_EQ(rt.Find("LevelNo")->GetComponent<TextMesh>()->text, "3");
}

TEST_F(GameUiTest, AButtonWhoseNameIsNoNumberPicksTheFirstLevelAndIsLeftAsItIs) {
  GameObject& odd = rt.createObject("Star", canvas);
  auto* button = odd.AddComponent<Button>();
  // Starts switched off, so the check after the frame would show it if the script had opened the
  // button.
  button->interactable = false;
  odd.AddComponent<LevelLoaderScript>();
  frames(1);
  EXPECT_FALSE(button->interactable);
  // Moves on to index 1 first; otherwise the 0 expected at the end would hold even if the pick did
  // nothing.
  controller->onNextLevel();
  frames(1);
  odd.GetComponent<LevelLoaderScript>()->OnLevelBtnClick();
  EXPECT_EQ(gm().CurrentLevel(), 0);
}

TEST_F(GameUiTest, AWinRaisesTheBannerOnceWithAQuoteAndPlayLowersIt) {
  EXPECT_FALSE(bannerUp());
  controller->OnLevelCompletion();
  frames(1);
  EXPECT_TRUE(bannerUp());
  EXPECT_TRUE(BoxScript::isBoxCloseReady(rt));
  const std::string first = quote();
  // The quote is drawn at random, so any of the fixture's three is accepted.
  EXPECT_TRUE(first == "Well thrown!" || first == "Right in!" || first == "Bullseye!") << first;
  frames(1);
  EXPECT_TRUE(animator("Banner").IsInState("Open"));
  // Up already: later frames pick no new quote.
  canvas->findChild("Banner/Quote")->GetComponent<Text>()->text = "kept";
  frames(3);
  EXPECT_EQ(quote(), "kept");
  EXPECT_FALSE(BoxScript::isBoxOpenReady(rt));

  // Turns the state back to play at once; the frame after it lowers the banner and raises the
  // box's open flag.
  controller->SetUpLevel();
  frames(1);
  EXPECT_FALSE(bannerUp());
  EXPECT_TRUE(BoxScript::isBoxOpenReady(rt));
  frames(1);
  EXPECT_TRUE(animator("Banner").IsInState("Closed"));
}

TEST_F(GameUiTest, WithoutQuotesTheBannerStillRisesAndTheLabelKeepsItsText) {
  // An empty list has no quote to pick, so the label must keep the scene's own text while the
  // banner and the close flag still go up.
  RandomQuots::instance(rt)->quotsText.clear();
  controller->OnLevelCompletion();
  frames(1);
  EXPECT_TRUE(bannerUp());
  EXPECT_TRUE(BoxScript::isBoxCloseReady(rt));
  EXPECT_EQ(quote(), "(none yet)");
}

}  // namespace
}  // namespace ps
