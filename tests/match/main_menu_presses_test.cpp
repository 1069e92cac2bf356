// Presses on the real main menu at a phone's screen: a button does what it
// is bound to and nothing more, and a scene load that cannot be made leaves
// the menu seen and answering presses and keys.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "effects/scene_fade.h"
#include "platform/ui/ui.h"
#include "tests/support/flow_game.h"

namespace ps {
namespace {

class MainMenuPresses : public ::testing::Test, protected flow::Game {
 protected:
  MainMenuPresses() : flow::Game(1080, 1920) {}
  void SetUp() override {
    rt.loadSceneNow("MainMenu");
    frames(30);  // the fade that opens the menu has cleared
  }
  GameObject& element(const std::string& path) { return *rt.Find("Canvas")->findChild(path); }
  bool settingsOpen() { return element("Settings").activeSelf(); }
  // The top right corner's gear, 110 units in from each edge at 1080 x 1920.
  void pressTheGear() { tap({970, 1812}); }
  // Nothing is over the menu: the fade's overlay is clear, and no key is
  // held back for a load.
  ::testing::AssertionResult menuSeen() {
    const Image& overlay = *rt.FindObjectOfType<SceneFade>()->overlay;
    if (overlay.isActiveAndEnabled() && overlay.color.a > 0.f)
      return ::testing::AssertionFailure() << "the fade covers the screen, alpha " << overlay.color.a;
    if (rt.input().keysTaken()) return ::testing::AssertionFailure() << "the keys are taken";
    if (rt.activeSceneName() != "MainMenu") return ::testing::AssertionFailure() << "now in " << rt.activeSceneName();
    return ::testing::AssertionSuccess();
  }
  int linesWith(const std::string& text) {
    int n = 0;
    for (const auto& e : rt.log().entries()) n += e.text.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(MainMenuPresses, TheGearOpensTheSettingsPanelAndNothingElse) {
  pressTheGear();
  EXPECT_TRUE(settingsOpen());
  frames(60);
  EXPECT_TRUE(menuSeen());
  EXPECT_FALSE(rt.pendingScene());
  EXPECT_EQ(errorLines(), 0);
  tap(middleOf(element("Settings/Card/Close")));
  EXPECT_FALSE(settingsOpen());
}

struct RefusedLoad {
  const char* name;
  std::string scene;  // what the launchers button is bound to load; "@": a malformed file
  std::string why;
};

class MainMenuRefusedLoad : public MainMenuPresses, public ::testing::WithParamInterface<RefusedLoad> {};

// A menu button bound to a scene that cannot load: one line says which and
// why, the menu stays as it was, and the next press and key work.
TEST_P(MainMenuRefusedLoad, LeavesTheMenuSeenAndAnswering) {
  std::string scene = GetParam().scene;
  if (scene == "@") {
    scene = (data / "broken.json").string();
    std::ofstream(scene) << "{\"objects\": [";
  }
  element("Launchers").GetComponent<Button>()->onClick.at(0).argument = scene;
  tap(middleOf(element("Launchers")));
  frames(60);
  EXPECT_TRUE(menuSeen());
  EXPECT_EQ(errorLines(), 1);
  EXPECT_EQ(linesWith("cannot load scene \"" + scene + "\": "), 1);
  EXPECT_EQ(linesWith(GetParam().why), 1);

  pressTheGear();
  EXPECT_TRUE(settingsOpen());
  key(Key::Escape);
  EXPECT_FALSE(settingsOpen()) << "the Back key closes the panel";
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, MainMenuRefusedLoad,
    ::testing::Values(RefusedLoad{"EmptyName", "", "a scene needs a name"},
                      RefusedLoad{"NoSuchScene", "Nowhere", "no scene of the build list has that name"},
                      RefusedLoad{"BuildListSceneWithoutItsFile", "Help", "Help.json is missing"},
                      RefusedLoad{"MalformedFile", "@", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChangedFile {
  const char* name;
  const char* text;  // what the file holds by the time the fade has covered the screen
  const char* why;   // the refusal; null when the new text loads
};

class MainMenuFileChangedWhileFading : public MainMenuPresses, public ::testing::WithParamInterface<ChangedFile> {};

// The scene a press asks for is read while the menu fades out; a file
// rewritten meanwhile is loaded, or refused, as it is when the load comes.
TEST_P(MainMenuFileChangedWhileFading, LoadsTheFileAsItIsAtTheLoad) {
  const std::string scene = (data / "next.json").string();
  std::ofstream(scene) << R"({"objects": [{"name": "First"}]})";
  element("Launchers").GetComponent<Button>()->onClick.at(0).argument = scene;
  tap(middleOf(element("Launchers")));
  frames(2);
  ASSERT_TRUE(rt.pendingScene());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the reading ahead is done by now
  std::ofstream(scene, std::ios::trunc) << GetParam().text;
  frames(60);
  if (!GetParam().why) {
    EXPECT_EQ(rt.activeSceneName(), "next");
    EXPECT_NE(rt.Find("Second"), nullptr);
    EXPECT_EQ(rt.Find("First"), nullptr);
    EXPECT_EQ(errorLines(), 0);
    return;
  }
  EXPECT_TRUE(menuSeen());
  EXPECT_EQ(errorLines(), 1);
  EXPECT_EQ(linesWith("cannot load scene \"" + scene + "\": " + scene + ": " + GetParam().why), 1);
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, MainMenuFileChangedWhileFading,
    ::testing::Values(ChangedFile{"Changed", R"({"objects": [{"name": "Second"}]})", nullptr},
                      ChangedFile{"Damaged", R"({"objects": [{"name": "First"})", "not valid JSON"},
                      ChangedFile{"Emptied", "", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
