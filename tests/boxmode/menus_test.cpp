// The box-throw menu and help screen as shipped, through their buttons'
// bound calls: the way to the game, the sound switch across restarts, the
// store links, leaving the game; and the pin game's main menu's way in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxmode/menu_btn_script.h"
#include "platform/physics3d/colliders.h"
#include "platform/ui/ui.h"
#include "tests/boxmode/box_game.h"
#include "tests/support/flow_game.h"

namespace ps {
namespace {

// Presses the buttons of the shipped menu and help screen and checks what comes of it: the scene
// reached, the values stored, the links handed to the system service and its quit request. Clicks
// go through the Button components, so the calls bound in the scene are tested along with the
// scripts. Reopening the preferences stands for a restart of the game. The last two tests use
// flow::Game instead, for the pin game's main menu and for the shipped "Game" scene.
class MenuTest : public ::testing::Test, protected boxtest::BoxGame {
 protected:
  void menu() {
    rt.loadSceneNow("Menu");
    frames(1);
  }
  // An ASSERT here ends only this helper: a missing button fails the test, but the caller carries
  // on with its next line.
  void press(const std::string& button) {
    GameObject* canvas = rt.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    GameObject* b = canvas->findChild(button);
    ASSERT_NE(b, nullptr) << button;
    b->GetComponent<Button>()->click();
  }
  std::string soundPicture() { return rt.Find("Canvas")->findChild("Sound")->GetComponent<Image>()->sprite.asset->name; }
  MenuBtnScript& script() { return *rt.Find("Canvas")->GetComponent<MenuBtnScript>(); }
};

TEST_F(MenuTest, TheFirstPlayShowsHelpThenTheGameAndLaterPlaysGoStraightToTheGame) {
  menu();
  press("Play");
  framesUntilScene("Help");
  ASSERT_EQ(rt.activeSceneName(), "Help");
  // The stored 1 marks that the first play has happened, whatever the key's name suggests: from
  // then on Play skips the help.
  EXPECT_EQ(pref("IsFirstTime"), 1);
  frames(1);
  press("Go");
  framesUntilScene("Game");
  ASSERT_EQ(rt.activeSceneName(), "Game");
  frames(2);
  EXPECT_EQ(gm().CurrentLevel(), 0);
  EXPECT_NE(rt.Find("Level 1"), nullptr);

  openPrefs();  // the next run
  // Play now finds the mark read back from the preferences file.
  menu();
  press("Play");
  framesUntilScene("Game");
  EXPECT_EQ(rt.activeSceneName(), "Game");
}

// The sound switch counts its presses from the value stored when the menu
// started: odd counts are off.
struct SoundCase {
  const char* name;
  int stored;
  std::vector<int> pressesPerRun;  // the menu is started again (a new run) before each
  int expected;
};

class MenuSoundTest : public MenuTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(MenuSoundTest, StoresOffForAnOddCountAndThePictureFollowsANextFrame) {
  const SoundCase& c = GetParam();
  prefs->SetInt("SoundStatus", c.stored);
  for (int presses : c.pressesPerRun) {
    // Each run starts counting from what the one before it stored. With {1, 1} from 0, the first
    // run stores 1 and the second counts on to 2, which is even and stores 0.
    openPrefs();
    menu();
    // No frame runs between the presses, so each of several within one frame has to count.
    for (int i = 0; i < presses; ++i) press("Sound");
    frames(1);
  }
  EXPECT_EQ(pref("SoundStatus"), c.expected);
  EXPECT_EQ(soundPicture(), c.expected ? "boxmode/button_sound_off.png" : "boxmode/button_sound_on.png");
}

// A stored 3 is odd and so off; one press makes the count 4, and 0 is stored. The largest int is
// odd too: its first press must give an even count without overflowing and store 0, and the second
// run's press then stores 1.
INSTANTIATE_TEST_SUITE_P(
    Presses, MenuSoundTest,
    ::testing::Values(SoundCase{"OnPressedOnceIsOff", 0, {1}, 1}, SoundCase{"TwoQuickPressesStayOn", 0, {2}, 0},
                      SoundCase{"OffPressedOnceIsOn", 1, {1}, 0}, SoundCase{"OffAndOnAcrossTwoRuns", 0, {1, 1}, 0},
                      SoundCase{"UntouchedOffStaysOff", 1, {0}, 1},
                      SoundCase{"AnOddStoredValueCountsAsOff", 3, {1}, 0},
                      SoundCase{"TheLargestStoredValueStillAlternates", 2147483647, {1, 1}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the start of a link is compared, enough to tell the stores apart without repeating the
// account in it.
struct StoreCase {
  const char* name;
  MenuBtnScript::Stores store;
  const char* linkStart;  // "": nothing opens
};

class MenuStoreTest : public MenuTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(MenuStoreTest, MoreOpensThePublishersPageInTheStoreOfTheBuild) {
  const StoreCase& c = GetParam();
  menu();
  // Set after the menu has started, so the store must be read when the button is pressed.
  script().StoreAccounts = c.store;
  press("More");
  if (!*c.linkStart) {
    EXPECT_TRUE(opened.empty());
    return;
  }
  ASSERT_EQ(opened.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(opened[0].rfind(c.linkStart, 0), 0u) << opened[0];
}

// The value 7 is cast to a store that none of the links belongs to, and the press must then open
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Stores, MenuStoreTest,
    ::testing::Values(StoreCase{"Google", MenuBtnScript::Stores::Google, "https://play.google.com/store/apps/dev?id="},
                      StoreCase{"Amazon", MenuBtnScript::Stores::Amazon, "amzn://apps/android?s="},
                      StoreCase{"Samsung", MenuBtnScript::Stores::Samsung, "samsungapps://ProductDetail/"},
                      StoreCase{"Yandex", MenuBtnScript::Stores::Yandex, "yandexstore://details?id="},
                      StoreCase{"NoneOfThem", static_cast<MenuBtnScript::Stores>(7), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheGooglePageIsInEnglish) {
  // Building the link needs no scene and no running menu.
  const std::string link = MenuBtnScript::storeLink(MenuBtnScript::Stores::Google);
  EXPECT_EQ(link.substr(link.size() - 6), "&hl=en");
}

TEST_F(MenuTest, ExitAndTheBackKeyLeaveTheGameAndWithoutTheServiceNothingHappens) {
  menu();
  press("Exit");
  EXPECT_TRUE(system.quitRequested());

  // The first service already holds a quit request, so a fresh one is needed to show that the key
  // asks for it too.
  System second(rt.log());
  rt.services().system = &second;
  play.key(Key::Escape);
  EXPECT_TRUE(second.quitRequested());

  // Takes the local service out before it is destroyed and covers the case without one: Exit and
  // More must do nothing and leave the menu up.
  rt.services().system = nullptr;
  press("Exit");
  press("More");
  frames(1);
  EXPECT_EQ(rt.activeSceneName(), "Menu");
}

TEST_F(MenuTest, TheBackKeyHeldInTheGameLeadsToTheMenuAndHeldOnQuits) {
  rt.loadSceneNow("Game");
  frames(2);
  // The key goes down once and no release follows, so it is still held when the menu arrives.
  play.frame([](Input& in) { in.keyDown(Key::Escape); });  // and never let go
  framesUntilScene("Menu");
  ASSERT_EQ(rt.activeSceneName(), "Menu");
  EXPECT_FALSE(system.quitRequested());
  // The menu asks to quit only in a frame of its own, not in the one that brought it up.
  frames(1);
  EXPECT_TRUE(system.quitRequested());
}

// Starts from the pin game's own main menu, since this button is the way from there into the
// box-throw mode.
TEST(MainMenuWayIn, ItsBoxThrowButtonLoadsTheModesMenu) {
  flow::Game g;
  PlatformRuntime& rt = g.rt;
  rt.loadSceneNow("MainMenu");
  g.frames(1);
  GameObject* button = rt.Find("Canvas")->findChild("BoxMode");
  ASSERT_NE(button, nullptr);
  button->GetComponent<Button>()->click();
  g.framesUntilScene("Menu");
  EXPECT_EQ(rt.activeSceneName(), "Menu");
}

// A list left open when the player goes home must not keep the throw area
// off on the next visit: the shipped "Game", its own buttons pressed.
TEST(GameListWayOut, LeavingWithTheLevelListOpenLeavesTheNextVisitsThrowAreaOn) {
  flow::Game g;
  PlatformRuntime& rt = g.rt;
  rt.loadSceneNow("Game");
  // Taps are aimed at a button's place on the screen, so the scene gets time to settle before each
  // one.
  g.frames(30);
  GameObject* canvas = rt.Find("Canvas");
  g.tap(flow::Game::middleOf(*canvas->findChild("Levels")));
  g.frames(30);
  g.tap(flow::Game::middleOf(*canvas->findChild("Home")));
  g.framesUntilScene("Menu");
  ASSERT_EQ(rt.activeSceneName(), "Menu");
  // The runtime is the same one, so an open-list flag left over from the first visit would still
  // be set here.
  rt.loadSceneNow("Game");
  g.frames(2);
  // The collider is what the open list switches off; enabled again, the area can take throws.
  EXPECT_TRUE(rt.Find("ThrowArea")->GetComponent<Collider3D>()->enabled());
}

}  // namespace
}  // namespace ps
