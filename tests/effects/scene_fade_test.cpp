// The fade between scenes: a new scene starts covered and clears without
// holding presses; a load asked for waits until the screen is covered, and
// presses meanwhile reach nothing under the overlay.
#include <gtest/gtest.h>

#include <string>

#include "effects/scene_fade.h"
#include "platform/audio/audio_source.h"
#include "platform/platform.h"
#include "platform/ui/ui.h"
#include "tests/support/play.h"

namespace ps {
namespace {

#define SCENE(name) PINSLING_TEST_DATA "/effects/scenes/" name ".json"

class SceneFadeTest : public ::testing::Test, protected testing::GamePlay {
 protected:
  SceneFadeTest() : GamePlay({.dataDir = PINSLING_TEST_DATA "/effects", .screenWidth = 540, .screenHeight = 960}) {}
  Image& overlay() { return *rt.Find("Fade")->findChild("Overlay")->GetComponent<Image>(); }
  // A tap in the middle of the screen, down in one frame and up in the
  // next; true when the button under the overlay heard it.
  bool tapReachesTheButton() {
    AudioSource& tone = *rt.Find("Menu")->findChild("Go")->GetComponent<AudioSource>();
    tone.Stop();
    play.tap(Vec2{270, 480});
    return tone.isPlaying();
  }
};

TEST_F(SceneFadeTest, ANewSceneStartsCoveredAndClearsInItsFadeTimeWithoutHoldingPresses) {
  rt.loadSceneNow(SCENE("fade"));
  EXPECT_EQ(overlay().color.a, 1.f) << "the first frame is drawn covered";
  frames(1);
  EXPECT_GT(overlay().color.a, 0.9f);
  EXPECT_TRUE(tapReachesTheButton()) << "the clearing overlay takes no press";
  frames(15);  // 0.3 s from the start
  EXPECT_FALSE(overlay().enabled()) << "cleared: nothing left to draw or to press";
}

struct WaitCase {
  const char* name;
  float timeScale;
};

class SceneFadeWaitTest : public SceneFadeTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SceneFadeWaitTest, ALoadWaitsUntilTheScreenIsCoveredAndTapsMeanwhileGoNowhere) {
  rt.loadSceneNow(SCENE("fade"));
  frames(30);
  rt.time().timeScale = GetParam().timeScale;
  rt.LoadScene(SCENE("quiet"));
  frames(1);
  EXPECT_EQ(rt.activeSceneName(), "fade");
  EXPECT_TRUE(overlay().enabled());
  EXPECT_FALSE(tapReachesTheButton()) << "the darkening overlay takes the press";
  const float before = overlay().color.a;
  EXPECT_GT(before, 0.f);
  EXPECT_LT(before, 1.f);
  // The frame of the request, then 0.2 s of darkening, whatever the game's
  // clock does.
  const long darkening = play.played();
  play.untilScene("quiet", 120);
  EXPECT_EQ(3 + (play.played() - darkening), 1 + 12);
  EXPECT_EQ(rt.activeSceneName(), "quiet");
}

INSTANTIATE_TEST_SUITE_P(SceneFade, SceneFadeWaitTest,
                         ::testing::Values(WaitCase{"Playing", 1.f}, WaitCase{"Paused", 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFadeTest, ASceneWithoutAFadeLoadsTheNextAtOnce) {
  rt.loadSceneNow(SCENE("fade"));
  frames(1);
  rt.LoadScene(SCENE("quiet"));
  play.untilScene("quiet", 120);
  ASSERT_EQ(rt.activeSceneName(), "quiet");
  rt.LoadScene(SCENE("fade"));
  frames(1);
  EXPECT_EQ(rt.activeSceneName(), "fade") << "no gate left behind by the scene that went";
}

}  // namespace
}  // namespace ps
