// The main menu's settings panel: the music and sound volumes in steps,
// kept in the preferences across a restart, cleared with everything by the
// level list's D key, and heard through the sound output.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "platform/audio/audio_out.h"
#include "platform/ui/ui.h"
#include "tests/support/flow_game.h"

namespace ps {
namespace {

class SettingsTest : public ::testing::Test, protected flow::Game {
 protected:
  void menu() {
    rt.loadSceneNow("MainMenu");
    frames(1);
    click("SettingsButton");
    frames(1);
    ASSERT_TRUE(rt.Find("Canvas")->findChild("Settings")->activeSelf());
  }
  void click(const std::string& path) { rt.Find("Canvas")->findChild(path)->GetComponent<Button>()->click(); }
  void press(const char* row, const char* button, int times) {
    for (int i = 0; i < times; ++i) click(std::string("Settings/Card/") + row + "/" + button);
    frames(1);
  }
  const std::string& shown(const char* row) {
    return rt.Find("Canvas")->findChild(std::string("Settings/Card/") + row + "/Value")->GetComponent<Text>()->text;
  }
  int litPips(const char* row) {
    int lit = 0;
    for (GameObject* pip : rt.Find("Canvas")->findChild(std::string("Settings/Card/") + row + "/Pips")->children())
      lit += pip->GetComponent<Image>()->color.a == 1.f;
    return lit;
  }
};

TEST_F(SettingsTest, StepsAreSavedHeldToTheRangeKeptOverARestartAndClearedByD) {
  menu();
  EXPECT_EQ(shown("Music"), "80%") << "the defaults on a fresh store";
  EXPECT_EQ(shown("Sound"), "100%");
  EXPECT_EQ(prefs->GetInt("MusicVolume", -1), -1) << "nothing written until a press";
  press("Music", "Up", 3);
  press("Sound", "Down", 4);
  EXPECT_EQ(prefs->GetInt("MusicVolume"), 100);
  EXPECT_EQ(prefs->GetInt("SoundVolume"), 60);
  EXPECT_EQ(shown("Music"), "100%");
  EXPECT_EQ(litPips("Music"), 10);
  EXPECT_EQ(litPips("Sound"), 6);
  press("Sound", "Down", 8);
  EXPECT_EQ(prefs->GetInt("SoundVolume"), 0);

  openPrefs();  // the next start of the game
  menu();
  EXPECT_EQ(shown("Music"), "100%");
  EXPECT_EQ(shown("Sound"), "0%");
  EXPECT_EQ(litPips("Sound"), 0);

  rt.loadSceneNow("LevelSelection");
  frames(1);
  key(Key::D);
  EXPECT_EQ(prefs->GetInt("MusicVolume", -1), -1);
  EXPECT_EQ(prefs->GetInt("SoundVolume", -1), -1);
  menu();
  EXPECT_EQ(shown("Music"), "80%");
  EXPECT_EQ(shown("Sound"), "100%");
}

// The sound output on SDL's silent driver: the music every scene brings
// applies the saved volumes to the two categories, at once when they change.
TEST_F(SettingsTest, TheSavedVolumesReachTheSoundOutput) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  std::unique_ptr<AudioOut> out = AudioOut::open(rt, error);
  if (!out) GTEST_SKIP() << "no mixer: " << error;
  rt.services().audio = out.get();
  prefs->SetInt("SoundVolume", 30);
  menu();
  EXPECT_FLOAT_EQ(out->categoryVolume(SoundCategory::Music), 0.8f);
  EXPECT_FLOAT_EQ(out->categoryVolume(SoundCategory::Sound), 0.3f);
  press("Music", "Down", 2);
  frames(1);
  EXPECT_FLOAT_EQ(out->categoryVolume(SoundCategory::Music), 0.6f);
  rt.services().audio = nullptr;
}

}  // namespace
}  // namespace ps
